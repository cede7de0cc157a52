/*
 * Builds a synthetic track, sends it through EncodeGhost and DecodeGhost, samples it with At, and
 * stores it beside replays through KeepRun and ReadBestGhost. SampleTrack supplies the poses from
 * plain formulas, so the expected values can be worked out by hand. The encoding is lossy for
 * poses, which is why the round trip is compared within tolerances and then by encoding the result
 * again. The storage test depends on the order of its KeepRun calls, since they share one
 * temporary folder and a run's distance is weighed against the best already there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "replay/GhostTrack.h"
#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

using namespace replay;
using testing_support::TempDir;

namespace {

// A car driving up a bump and landing: smooth, then a jolt of the springs, then a flip past a
// whole turn; 3003 steps, so the last pose is not on the sampling grid.
GhostTrack SampleTrack(int endStep = 3003) {
    GhostTrack t;
    t.endStep = endStep;
    t.rearX = -1.1f;
    t.rearY = -0.4f;
    t.frontX = 1.2f;
    t.frontY = -0.4f;
    // The poses sit on steps 0, 5, 10 and so on, with one more for an end step off that grid: 3003
    // gives 601 poses up to step 3000 plus one at 3003, so 602.
    for (size_t i = 0; i < GhostTrack::PoseCount(endStep, t.sampleSteps); ++i) {
        const float s = static_cast<float>(t.StepOf(i)) * 0.02f;  // seconds
        CarPose p;
        p.x = 12 * s;
        p.y = 3 + 2 * std::sin(s * 0.7f);
        // The extra term starts from zero at 40 s, so the angle has no jump there. By the end, at
        // 60.06 s, it has added about 1805 degrees, five whole turns that the encoding must not
        // wrap back into one.
        p.angle = s < 40 ? 10 * std::sin(s) : 10 * std::sin(s) + (s - 40) * 90;
        // One pose in 37 jumps by 0.13 and the next jumps back, so the encoding also meets sudden
        // changes, not just smooth ones.
        p.rearSpring = i % 37 == 0 ? -0.12f : 0.01f;
        p.frontSpring = -0.02f;
        p.rearTurn = -360 * s;
        p.frontTurn = -355 * s;
        t.poses.push_back(p);
    }
    return t;
}

TEST(GhostTrackTest, ATrackComesBackFromItsBytesToWithinItsGrainAndIsCompact) {
    const GhostTrack track = SampleTrack();
    ASSERT_EQ(track.poses.size(), 3003u / 5 + 2);
    const std::string bytes = EncodeGhost(track);
    // Seven values as four-byte floats would take 28 bytes a pose; the limit here is 12, or 7224
    // bytes for the 602 poses.
    EXPECT_LT(bytes.size(), track.poses.size() * 12) << "about a byte a value";
    std::string why;
    const auto back = DecodeGhost(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->endStep, 3003);
    // The wheel offsets are compared exactly, unlike the poses below, which may be off by their
    // rounding.
    EXPECT_EQ(back->rearX, track.rearX);
    EXPECT_EQ(back->frontY, track.frontY);
    ASSERT_EQ(back->poses.size(), track.poses.size());
    for (size_t i = 0; i < track.poses.size(); ++i) {
        const CarPose &a = track.poses[i], &b = back->poses[i];
        EXPECT_NEAR(a.x, b.x, 0.002f);
        EXPECT_NEAR(a.y, b.y, 0.002f);
        EXPECT_NEAR(a.angle, b.angle, 0.02f) << "a turn counted on stays counted on";
        EXPECT_NEAR(a.rearSpring, b.rearSpring, 0.0005f);
        EXPECT_NEAR(a.frontTurn, b.frontTurn, 0.07f);
    }
    // Rounding happens once: decoded values must encode to the same numbers again, so repeated
    // reading and writing cannot drift.
    EXPECT_EQ(EncodeGhost(*back), bytes) << "what was read writes the same bytes";
}

TEST(GhostTrackTest, BetweenPosesTheCarIsEasedAndItStaysWhereTheRunEnded) {
    const GhostTrack track = SampleTrack();
    EXPECT_EQ(track.At(-5), track.poses.front());
    EXPECT_EQ(track.At(3003), track.poses.back());
    EXPECT_EQ(track.At(9999), track.poses.back()) << "the ghost stops where the run ended";
    EXPECT_EQ(track.At(500), track.poses[100]) << "on a pose, the pose";
    // Halfway between two poses of a steady drive, halfway along the road.
    const auto between = track.At(502.5);
    ASSERT_TRUE(between);
    // Step 502.5 lies between pose 100 (step 500, x = 120) and pose 101 (step 505, x = 121.2), so
    // x should be 120.6.
    EXPECT_NEAR(between->x, (track.poses[100].x + track.poses[101].x) / 2, 0.001f);
    EXPECT_NEAR(between->rearTurn, (track.poses[100].rearTurn + track.poses[101].rearTurn) / 2,
                0.01f);
    // The last stretch is shorter than the others (3000 to 3003).
    const auto last = track.At(3001.5);
    // The weight must come from the real gap of 3 steps: 1.5 / 3 gives x = 720.36. Dividing by the
    // usual 5 would give about 720.22, outside the tolerance.
    EXPECT_NEAR(last->x, 12 * 3001.5f * 0.02f, 0.01f);
    EXPECT_FALSE(GhostTrack{}.At(3)) << "no poses, no ghost";
}

TEST(GhostTrackTest, DamagedForeignFutureAndLyingTracksAreRefusedWithOneLine) {
    const std::string good = EncodeGhost(SampleTrack());
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x04;
    std::string future = good;
    // Byte 4 holds the format version. The checksum is left stale on purpose: the expected reason
    // shows that the version is judged before the checksum.
    future[4] = 2;
    GhostTrack lying = SampleTrack();
    // This leaves 601 poses where 3003 steps need 602. EncodeGhost writes it with a matching
    // checksum, so the refusal has to come from checking the content.
    lying.poses.pop_back();
    GhostTrack far = SampleTrack(40);
    far.rearY = 1e6f;
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "not a ghost track"},
        {"HDRP\x01", "not a ghost track"},
        {good.substr(0, 3), "cut short"},
        {good.substr(0, good.size() - 9), "damaged or cut short (checksum)"},
        {flipped, "damaged or cut short (checksum)"},
        {future, "made by a newer game (format 2)"},
        {EncodeGhost(lying), "its poses do not add up to its length"},
        {EncodeGhost(far), "holds a wheel out of range"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeGhost(c.bytes, &why)) << c.why;
        EXPECT_EQ(why, c.why);
    }
}

// The single drive stretch spans the whole run, because a replay whose stretches do not sum to
// endStep is refused when read back. The stage stays at its default, which the callers look up as
// 0.
Replay RunOf(float distance, int endStep) {
    Replay r;
    r.setup.gameVersion = "1.0.3";
    r.setup.car = 2;
    r.outcome = {Ending::OnItsRoof, distance, 0, endStep};
    r.drive = {{endStep, 1}};
    return r;
}

TEST(GhostTrackTest, TheGhostIsKeptWithTheBestRunAndNeverShownForAnotherOne) {
    TempDir dir;
    const std::string data = dir.path().string();
    std::string error, why;
    EXPECT_FALSE(ReadBestGhost(data, 2, 0, &why));
    EXPECT_EQ(why, "no best run yet");
    const GhostTrack track = SampleTrack(), shortTrack = SampleTrack(40);
    ASSERT_TRUE(KeepRun(data, RunOf(800, 3003), nullptr, error)) << error;
    EXPECT_FALSE(ReadBestGhost(data, 2, 0, &why)) << "a best kept without its track";

    ASSERT_TRUE(KeepRun(data, RunOf(900, 3003), &track, error)) << error;
    const auto kept = ReadBestGhost(data, 2, 0, &why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->poses.size(), track.poses.size());
    // A shorter run is no new best: the track stays the best run's.
    ASSERT_TRUE(KeepRun(data, RunOf(100, 40), &shortTrack, error)) << error;
    ASSERT_TRUE(ReadBestGhost(data, 2, 0, &why)) << why;
    // The end step tells the two tracks apart: 3003 for the 900 run, 40 for the shorter one.
    EXPECT_EQ(ReadBestGhost(data, 2, 0, &why)->endStep, 3003);

    // A best replaced while its old track stayed (a crash between the two files): the track
    // names another run and is not shown.
    const std::string oldTrack = testing_support::ReadText(BestGhostPath(data, 2, 0));
    ASSERT_TRUE(KeepRun(data, RunOf(950, 3003), &track, error)) << error;
    // Both runs were kept with the same poses, so the old track can be told from the new one only
    // by the run it names.
    testing_support::WriteText(BestGhostPath(data, 2, 0), oldTrack);
    EXPECT_FALSE(ReadBestGhost(data, 2, 0, &why));
    EXPECT_EQ(why, "the ghost track belongs to another run than " + BestRunPath(data, 2, 0));
    EXPECT_FALSE(std::filesystem::exists(BestGhostPath(data, 2, 0) + ".tmp"));
}

}  // namespace
