/*
 * Hands runs straight to a VerifierPool whose workers are the real checker program, with no server
 * or store in between. The tests take the bytes of the one recorded run, genuine or changed by
 * Forged, pass them to Verify and read the verdict: verified with its outcome, refused with a
 * reason, or retryLater when no check could be made. The count from started() then tells whether a
 * worker was kept or had to be replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordedRun.h"
#include "VerifierPool.h"

using testing_support::Forged;
using testing_support::RecordedRun;

namespace {

// workers is a limit and not a number started up front: the refusal test sends its runs one after
// another and expects a single process.
server::VerifierSettings Workers(std::vector<std::string> args = {}) {
    server::VerifierSettings settings;
    settings.program = HD_VERIFY_BINARY;
    settings.args = std::move(args);
    settings.workers = 2;
    return settings;
}

TEST(VerifierPoolTest, AGenuineRunIsVerifiedWithTheOutcomeItWasDrivenTo) {
    const replay::Replay& run = RecordedRun();
    // RecordedRun falls back to a default Replay when the game kept no run; this stops the test
    // there instead of checking an empty one.
    ASSERT_GT(run.outcome.endStep, 500);
    server::VerifierPool pool(Workers());
    const server::RunVerdict verdict = pool.Verify(replay::Encode(run));
    ASSERT_TRUE(verdict.verified) << verdict.reason;
    // Compared exactly, because replaying the same inputs has to give the very same distance, not
    // one close to it.
    EXPECT_EQ(verdict.distance, run.outcome.distance);
    EXPECT_EQ(verdict.coins, run.outcome.coinsEarned);
    EXPECT_EQ(verdict.steps, run.outcome.endStep);
    EXPECT_EQ(verdict.ending, "stopped");
    EXPECT_EQ(verdict.stage, 0);
    EXPECT_EQ(verdict.car, 0);
    EXPECT_EQ(verdict.gameVersion, HD_VERSION);
}

TEST(VerifierPoolTest, AForgedRunIsRefusedWithItsReason) {
    using Run = replay::Replay;
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;  // the start of the refusal
    };
    // An empty reason accepts any refusal text, since every string starts with ""; the test still
    // requires that the text is not empty.
    const Case cases[] = {
        {"distance raised, checksum resealed", Forged([](Run& r) { r.outcome.distance += 25; }),
         "does not reproduce (claimed stage 0, car 0"},
        {"coins raised, checksum resealed", Forged([](Run& r) { r.outcome.coinsEarned += 500; }),
         "does not reproduce"},
        {"steps cut", Forged([](Run& r) {
             // The end and the last drive entry are cut by the same step, so the inputs still add
             // up and only replaying them shows the difference.
             r.outcome.endStep -= 1;
             r.drive.back().steps -= 1;
         }),
         "does not reproduce"},
        {"car 99", Forged([](Run& r) { r.setup.car = 99; }),
         "names car 99, which this game does not have"},
        {"engine level 11", Forged([](Run& r) { r.setup.tuning[0] = 11; }),
         "holds engine level 11 for car 0"},
        {"inputs after the end", Forged([](Run& r) {
             r.drive.push_back({50, 1.0f});
         }),
         ""},
        {"a nitro push after the end", Forged([](Run& r) {
             r.events.push_back({r.outcome.endStep + 10, replay::EventKind::Nitro});
         }),
         ""},
        {"another game version", Forged([](Run& r) { r.setup.gameVersion = "0.0.1"; }),
         std::string("recorded by game version 0.0.1; this server plays version ") + HD_VERSION},
        {"longer than a run can last", Forged([](Run& r) {
             // Both lengths grow together here as well, so the run is refused for its length and
             // not for a sum that does not match.
             r.drive.back().steps += 2'000'000;
             r.outcome.endStep += 2'000'000;
         }),
         "claims "},
        {"not a replay", "hello, server", "not a replay"},
    };
    server::VerifierPool pool(Workers());
    for (const Case& c : cases) {
        const server::RunVerdict verdict = pool.Verify(c.bytes);
        EXPECT_FALSE(verdict.verified) << c.what;
        EXPECT_FALSE(verdict.retryLater) << c.what;
        EXPECT_FALSE(verdict.reason.empty()) << c.what;
        EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << c.what << ": " << verdict.reason;
    }
    EXPECT_EQ(pool.started(), 1) << "a refusal is an answer: one worker checked every run";
}

TEST(VerifierPoolTest, AWorkerThatCrashesOrOverrunsIsReplacedAndThePoolServesOn) {
    // Car 1 makes these workers abort before they look at the run.
    server::VerifierPool pool(Workers({"--abort-on-car", "1"}));
    const std::string crashing = Forged([](replay::Replay& r) { r.setup.car = 1; });
    const server::RunVerdict crashed = pool.Verify(crashing);
    EXPECT_FALSE(crashed.verified);
    EXPECT_EQ(crashed.reason, "the run checker stopped on this run");
    for (int i = 0; i < 3; ++i) {
        const server::RunVerdict next = pool.Verify(replay::Encode(RecordedRun()));
        EXPECT_TRUE(next.verified) << next.reason;
    }
    EXPECT_EQ(pool.Verify(crashing).reason, "the run checker stopped on this run");
    EXPECT_TRUE(pool.Verify(replay::Encode(RecordedRun())).verified);
    // The first worker aborts on the first run, the second checks three genuine runs and aborts on
    // the next, and the third checks the last one: 3 in all.
    EXPECT_EQ(pool.started(), 3) << "one fresh worker for each one that crashed";

    server::VerifierSettings one = Workers();
    one.workers = 1;
    server::VerifierPool slow(one);
    // Gets the only worker started and answering, so the short limit below meets one that is
    // already running.
    EXPECT_EQ(slow.Verify("not a replay").reason, "not a replay");
    // The second argument limits the time for this one check, here far too short for the recorded
    // run.
    const server::RunVerdict overran = slow.Verify(replay::Encode(RecordedRun()), 0.002);
    EXPECT_FALSE(overran.verified);
    EXPECT_EQ(overran.reason, "the run did not end within the time a run may take to check");
    EXPECT_EQ(slow.Verify("not a replay").reason, "not a replay");
    EXPECT_EQ(slow.started(), 2) << "the worker that overran was killed and replaced";
}

// A checker that cannot be started says nothing about the run, so the verdict sets retryLater,
// which the refusals above leave false.
TEST(VerifierPoolTest, AMissingCheckerGivesNoVerdictInsteadOfARefusal) {
    server::VerifierSettings settings = Workers();
    settings.program = "/nonexistent/hilldash-verify";
    server::VerifierPool pool(settings);
    const server::RunVerdict verdict = pool.Verify(replay::Encode(RecordedRun()));
    EXPECT_FALSE(verdict.verified);
    EXPECT_TRUE(verdict.retryLater) << verdict.reason;
}

}  // namespace
