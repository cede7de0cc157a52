/*
 * Builds small runs in memory and checks that they survive encoding and decoding, that changed or
 * inconsistent bytes are refused with a fitting reason, and that the store keeps the last run and
 * the best one apart. One sample run feeds most of the tests: they encode it, spoil either the run
 * before encoding or the bytes after it, and read the result back. The store tests save it under a
 * fresh temporary folder, so no state passes from one test to the next. The later ones put
 * something other than a regular file or folder where one is expected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "support/HostileFiles.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using namespace replay;
using testing_support::TempDir;

namespace {

// The parts must agree with each other for the run to decode: the drive's steps add up to the
// outcome's last one, 1200 + 40 + 60 + 1700 = 3000. Change one and the other must follow. Two
// events share step 300, so equal steps have to survive the round trip in their order. Distance is
// a parameter because the store ranks runs by it.
Replay SampleRun(float distance = 812.5f) {
    Replay r;
    r.setup.gameVersion = "1.0.3";
    r.setup.stage = 1;
    r.setup.car = 2;
    r.setup.tuning[0] = 3;
    r.setup.tuning[3] = 1;
    r.setup.nitroCharges = 4;
    r.setup.coins = 1500;
    r.setup.bestDistance = 640;
    r.setup.targetsReached = 2;
    r.outcome = {Ending::OutOfFuel, distance, 420, 3000};
    r.drive = {{1200, 1}, {40, 0}, {60, -1}, {1700, 1}};
    r.events = {{300, EventKind::Nitro}, {300, EventKind::SpacePush}, {2500, EventKind::Pause}};
    return r;
}

// The size checks are ASSERTs because the loops after them index b by a's length. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.setup.gameVersion, b.setup.gameVersion);
    EXPECT_EQ(a.setup.stage, b.setup.stage);
    EXPECT_EQ(a.setup.car, b.setup.car);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.setup.tuning[i], b.setup.tuning[i]);
    EXPECT_EQ(a.setup.nitroCharges, b.setup.nitroCharges);
    EXPECT_EQ(a.setup.coins, b.setup.coins);
    EXPECT_EQ(a.setup.bestDistance, b.setup.bestDistance);
    EXPECT_EQ(a.setup.targetsReached, b.setup.targetsReached);
    EXPECT_EQ(a.outcome, b.outcome);
    ASSERT_EQ(a.drive.size(), b.drive.size());
    for (size_t i = 0; i < a.drive.size(); ++i) {
        EXPECT_EQ(a.drive[i].steps, b.drive[i].steps);
        EXPECT_EQ(a.drive[i].input, b.drive[i].input);
    }
    ASSERT_EQ(a.events.size(), b.events.size());
    for (size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].step, b.events[i].step);
        EXPECT_EQ(a.events[i].kind, b.events[i].kind);
    }
}

TEST(ReplayFileTest, ARunComesBackFromItsBytesAndIsSmall) {
    const Replay run = SampleRun();
    const std::string bytes = Encode(run);
    EXPECT_LT(bytes.size(), 2048u);
    std::string why;
    const auto back = Decode(bytes, &why);
    ASSERT_TRUE(back) << why;
    ExpectSame(run, *back);
}

// The reason must be a single line, since the game prints it inside its own one-line refusal.
TEST(ReplayFileTest, EveryCutAndEveryFlippedBitIsRefusedWithAReason) {
    const std::string bytes = Encode(SampleRun());
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string why;
        EXPECT_FALSE(Decode(bytes.substr(0, n), &why)) << "cut to " << n;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            // Starts from a fresh copy each time, so exactly one bit is wrong.
            std::string flipped = bytes;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            std::string why;
            EXPECT_FALSE(Decode(flipped, &why)) << "byte " << i << " bit " << bit;
            EXPECT_FALSE(why.empty());
        }
}

TEST(ReplayFileTest, ForeignAndNewerFilesAreRefusedByName) {
    std::string newer = Encode(SampleRun());
    // Byte 4 holds the format version. It is changed after encoding, so the checksum no longer
    // fits either, and the expected reason holds only if the version is judged first.
    newer[4] = static_cast<char>(kFormatVersion + 1);
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "not a replay"},
        {"\x89PNG\r\n\x1a\n0000", "not a replay"},
        {"HD", "cut short"},
        {newer, "made by a newer game (format 2)"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, &why));
        EXPECT_EQ(why, c.reason);
    }
}

// Encode checks nothing and sums whatever it is given, so these files get past the checksum and
// reach the checks on content. The first claims 3001 steps over a drive of 3000; the second keeps
// the total right and only has input 7, where the sample uses -1 to 1.
TEST(ReplayFileTest, AFileWhoseDriveDoesNotAddUpIsRefusedEvenWithAGoodChecksum) {
    Replay lying = SampleRun();
    lying.outcome.endStep += 1;
    std::string why;
    EXPECT_FALSE(Decode(Encode(lying), &why));
    EXPECT_EQ(why, "its drive does not add up to its length");
    Replay wild = SampleRun();
    wild.drive[0].input = 7;
    EXPECT_FALSE(Decode(Encode(wild), &why));
    EXPECT_EQ(why, "holds a drive input out of range");
}

// The sample is car 2 on stage 1, hence the 2, 1 in the paths. After 800 and then 500, the last
// run is 500 while the best stays 800.
TEST(ReplayFileTest, TheBestRunIsReplacedOnlyByAFartherOne) {
    TempDir dir;
    const std::string data = dir.path().string();
    std::string error;
    ASSERT_TRUE(KeepRun(data, SampleRun(800), nullptr, error)) << error;
    ASSERT_TRUE(KeepRun(data, SampleRun(500), nullptr, error)) << error;
    std::string why;
    auto last = ReadReplayFile(LastRunPath(data), &why);
    auto best = ReadReplayFile(BestRunPath(data, 2, 1), &why);
    ASSERT_TRUE(last && best) << why;
    EXPECT_EQ(last->outcome.distance, 500);
    EXPECT_EQ(best->outcome.distance, 800);
    // A damaged best is no best: the next run takes its place.
    testing_support::WriteText(BestRunPath(data, 2, 1), "HDRP\x01 damaged");
    ASSERT_TRUE(KeepRun(data, SampleRun(100), nullptr, error)) << error;
    best = ReadReplayFile(BestRunPath(data, 2, 1), &why);
    ASSERT_TRUE(best) << why;
    EXPECT_EQ(best->outcome.distance, 100);
    EXPECT_FALSE(std::filesystem::exists(LastRunPath(data) + ".tmp"));
}

// Replays and ghost tracks come from the data folder or the command line: what is no file there
// is refused at once, never waited on or read whole.
TEST(ReplayFileTest, WhatIsNoReplayFileIsRefusedAtOnceWithItsName) {
    for (const auto& hostile : testing_support::HostileCases()) {
        TempDir dir;
        const std::string data = dir.path().string();
        std::string error;
        ASSERT_TRUE(KeepRun(data, SampleRun(800), nullptr, error)) << error;
        testing_support::MakeHostile(BestRunPath(data, 2, 1), hostile.kind);
        testing_support::MakeHostile(BestGhostPath(data, 2, 2), hostile.kind);
        // Runs in a child process, so a read that hangs or dies does not take the whole test
        // program with it. Memory is measured there too, as the growth of the peak across all
        // three reads.
        const auto end = testing_support::RunInChild([&] {
            const long before = testing_support::PeakMegabytes();
            std::string why, ghostWhy;
            const bool refused = !ReadReplayFile(BestRunPath(data, 2, 1), &why) &&
                                 !ReadBestGhost(data, 2, 1, &ghostWhy) &&
                                 !ReadBestGhost(data, 2, 2, &ghostWhy);
            return refused && why.find(BestRunPath(data, 2, 1)) != std::string::npos &&
                   testing_support::PeakMegabytes() - before < 32;
        });
        EXPECT_EQ(end, testing_support::ChildEnd::Returned)
            << hostile.name << ": " << testing_support::NameOf(end);
    }
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
// the game has to look at the kind of file before it reads.
TEST(ReplayFileTest, ReplayOfAFifoIsRefusedWithExitTwo) {
    TempDir dir;
    testing_support::MakeHostile(dir / "run.replay", testing_support::HostileKind::Fifo);
    const auto run = testing_support::RunGame("--headless --data-dir '" + (dir / "data") +
                                              "' --replay '" + (dir / "run.replay") + "'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(
        run.output.find("cannot read replay " + (dir / "run.replay") + ": is a FIFO, not a file"),
        std::string::npos)
        << run.output;
}

TEST(ReplayFileTest, AReplayFolderThatIsAFileIsNamedOnceInTheReason) {
    TempDir dir;
    const std::string data = dir.path().string();
    testing_support::WriteText(dir / "replays", "not a folder");
    std::string error;
    EXPECT_FALSE(KeepRun(data, SampleRun(800), nullptr, error));
    EXPECT_NE(error.find("the replay folder " + (dir / "replays") + " is not a folder"),
              std::string::npos)
        << error;
    // Guards the joined message against a doubled article where one text is put inside another.
    EXPECT_EQ(error.find("the the"), std::string::npos) << error;
}

}  // namespace
