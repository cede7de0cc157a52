/*
 * Runs the game headless through RunGame and judges its --screenshot option from outside, by exit
 * code, output text and the PNG it leaves. The picture is judged by its size and its number of
 * distinct colours, not against a stored reference, so art changes need no new file here. Each
 * test works in a temporary folder of its own.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::TempDir;

// The colours of a PNG (empty when it cannot be read), and its size.
std::set<uint32_t> Colours(const std::string& path, int& width, int& height) {
    std::set<uint32_t> colours;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return colours;
    // One fixed 32-bit format makes each pixel a single uint32_t, so equal colours compare equal
    // whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return colours;
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is in bytes and can exceed four times the width, so rows are stepped in bytes
        // and only w pixels of each are read.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        colours.insert(row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return colours;
}

TEST(Screenshot, HeadlessBotRaceWritesAPicture) {
    TempDir dir;
    const std::string shot = dir / "race.png";
    const auto run = RunGame("--headless --bot --data-dir '" + dir.path().string() +
                             "' --scene Level0 --until 8 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0;
    const std::set<uint32_t> colours = Colours(shot, width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // Sky gradient, hills, textured ground, the car and the race display: a real picture.
    EXPECT_GT(colours.size(), 1000u);
}

TEST(Screenshot, UnwritablePathFailsWithAMessage) {
    TempDir dir;
    const auto run =
        RunGame("--headless --data-dir '" + dir.path().string() +
                "' --scene Level0 --until 0.1 --screenshot '" + (dir / "missing/shot.png") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("could not write the screenshot"), std::string::npos) << run.output;
}

}  // namespace
