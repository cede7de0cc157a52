// The stage as the shipped binary runs it headless, and the plain car spawner.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "StageFixture.h"
#include "content/cars/CarTemplates.h"
#include "data/OrvGameData.h"
#include "engine/render/Camera.h"
#include "race/GameManager.h"
#include "race/SmoothFollow2D.h"
#include "race/StartPoint.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunGame;
using testing_support::StageFixture;
using testing_support::TempDir;

// The defaults describe a failed load: no size, no colours and a share of 1, so a missing or
// unreadable picture fails the checks instead of slipping through.
struct Picture {
    int width = 0, height = 0;
    size_t colours = 0;      // distinct colours
    double commonShare = 1;  // share of the pixels taken by the most common colour
};

Picture Inspect(const std::string& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    // Converting to 32 bits a pixel, whatever format the file has, lets each row be read below as
    // whole uint32_t values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    std::unordered_map<uint32_t, size_t> counts;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) ++counts[row[x]];
    }
    size_t most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    picture.colours = counts.size();
    picture.commonShare = static_cast<double>(most) / (static_cast<double>(rgba->w) * rgba->h);
    SDL_FreeSurface(rgba);
    return picture;
}

TEST(HeadlessStageTest, EveryStageRunsHeadlessAndGivesARealPicture) {
    TempDir dir;
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        // Each stage has its own file name, so a run that writes no picture can't pass on the
        // previous stage's.
        const std::string shot = dir / ("level" + std::to_string(id) + ".png");
        const auto run =
            RunGame("--headless --offline --data-dir '" + dir.path().string() + "' --scene Level" +
                    std::to_string(id) + " --until 3 --screenshot '" + shot + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture picture = Inspect(shot);
        EXPECT_EQ(picture.width, 1280);
        EXPECT_EQ(picture.height, 720);
        // Sky, scenery, textured ground, car and display: thousands of shades, none dominant.
        EXPECT_GT(picture.colours, 2000u);
        // At 1280 x 720 no single colour may fill 184,320 pixels, so a blank or mostly empty frame
        // fails.
        EXPECT_LT(picture.commonShare, 0.2);
    }
}

class StartPointTest : public StageFixture {};

TEST_F(StartPointTest, MakesTheSelectedCarAtItsOwnPlaceAndNothingElse) {
    // A bare scene with a camera, a follow script and a spawn point but no GameManager, so
    // whatever else turns up came from the spawner. The spot is moved and tilted so that a car
    // left at the origin would fail.
    engine.RegisterScene("Showroom", [](engine::Engine& e) {
        e.CreateObject("Main Camera")
            ->AddComponent<engine::Camera>()
            ->gameObject()
            ->AddComponent<SmoothFollow2D>();
        engine::GameObject* spot = e.CreateObject("Spot");
        spot->transform().localPosition = {12, 3, 0};
        spot->transform().localRotation = 10;
        auto* start = spot->AddComponent<StartPoint>();
        for (int i = 0; i < 2; ++i)
            start->cars.push_back(e.LoadTemplate(content::kCarTemplatePrefix + std::to_string(i)));
    });
    // The choice has to come before the load: no frame is run afterwards, so the car must already
    // exist when LoadSceneNow returns.
    OrvGameData::Instance()->carSelect(1);
    ASSERT_TRUE(engine.LoadSceneNow("Showroom"));
    engine::GameObject* body = engine.FindWithTag("Player");
    ASSERT_NE(body, nullptr);
    // The tagged body is a child of the car's root. The root carries the clone's name and the
    // spot's place and tilt, while the camera must follow the body.
    engine::GameObject* root = body->parent();
    EXPECT_EQ(root->name, "Car1(Clone)");
    EXPECT_EQ(root->transform().position(), engine::Vec3(12, 3, 0));
    EXPECT_NEAR(root->transform().rotation(), 10, 1e-3f);
    EXPECT_EQ(engine.FindObjectOfType<SmoothFollow2D>()->target.get(), body);
    EXPECT_EQ(engine.FindObjectOfType<GameManager>(), nullptr);
}

}  // namespace
