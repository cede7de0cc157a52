// The ghost through the real binary: a bot race is kept as the best run with its ghost track,
// and a second race on the stage shows that run as a see-through car exactly where its track
// puts it, and nothing at all once ghosts are switched off.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "replay/ReplayStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// Where the race camera holds a car at rest and how many pixels a metre is, at 1280x720
// (the camera shows 18 m of height; the car is held at 0.3 of the width, mid-height).
constexpr float kCarScreenX = 0.3f * 1280;
constexpr float kPixelsPerMetre = 720.0f / 18;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture Load(const std::string& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// The box round every pixel where a and b differ; empty (right < left) when none does.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    float CentreX() const { return (left + right) / 2.0f; }
};

Box Differences(const Picture& a, const Picture& b) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(GhostScenarioTest, TheBestRunDrivesBesideASecondRaceWhereItsTrackSaysAndNotWhenSwitchedOff) {
    TempDir dir;
    const std::string data = dir / "data", bare = dir / "bare";
    auto first = RunGame("--headless --bot --scene Level0 --until 20 --data-dir '" + data + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string why;
    const auto track = replay::ReadBestGhost(data, 0, 0, &why);
    ASSERT_TRUE(track) << why;
    // The same folder without the ghost track: the race as it would be with no ghost.
    std::filesystem::copy(data, bare, std::filesystem::copy_options::recursive);
    std::filesystem::remove(replay::BestGhostPath(bare, 0, 0));

    // Two seconds into a race with no input: the player's car stands at the start, the
    // ghost is 100 physics steps into the bot's run.
    const auto shoot = [&](const std::string& folder, const std::string& name,
                           const std::string& script) {
        const std::string shot = dir / name;
        std::string args = "--headless --scene Level0 --until 2 --data-dir '" + folder +
                           "' --screenshot '" + shot + "'";
        if (!script.empty()) {
            testing_support::WriteText(dir / (name + ".script"), script);
            args += " --script '" + dir / (name + ".script") + "'";
        }
        auto run = RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return std::make_pair(Load(shot), run.output);
    };
    const auto [withGhost, log] = shoot(data, "ghost.png", "");
    EXPECT_NE(log.find("RaceGhost: the best run of car 0 on stage 0 drives beside you"),
              std::string::npos)
        << log;
    const auto [without, bareLog] = shoot(bare, "bare.png", "");
    ASSERT_EQ(withGhost.width, 1280);
    ASSERT_EQ(without.width, 1280);

    const Box ghost = Differences(withGhost, without);
    ASSERT_GE(ghost.right, ghost.left) << "the ghost shows";
    const auto pose = track->At(100), start = track->At(0);
    const float expectedX = kCarScreenX + (pose->x - start->x) * kPixelsPerMetre;
    EXPECT_NEAR(ghost.CentreX(), expectedX, 0.5f * kPixelsPerMetre)
        << "the ghost is where the best run was 2 s in, " << pose->x - start->x << " m ahead";
    // The car's picture, with its wheels and driver, is about 6 m across on the screen.
    EXPECT_GT(ghost.Width(), 4.0f * kPixelsPerMetre) << "a whole car";
    EXPECT_LT(ghost.Width(), 8.0f * kPixelsPerMetre) << "one car, nothing else";

    const auto [switchedOff, offLog] = shoot(data, "off.png", "0 setint isGhostEnabled 1\n");
    EXPECT_EQ(offLog.find("RaceGhost:"), std::string::npos) << offLog;
    const Box none = Differences(switchedOff, without);
    EXPECT_LT(none.right, none.left) << "switched off, the race looks as it does without one";
}

}  // namespace
