// Scenery bands behind the track are filled only where nothing in front covers them, and the
// ground profile they ask never reports ground higher than it is.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/GameCatalog.h"
#include "content/TerrainGenerator.h"
#include "content/stages/GroundProfile.h"
#include "content/stages/RidgeBand.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"

namespace {

using content::GroundProfile;
using content::RidgeBand;

TEST(GroundProfileTest, NeverAboveTheTrueLowestGround) {
    engine::Engine engine;  // the catalog is read once for the engine's run
    const auto ground = content::GenerateTerrain(content::GameCatalog::Get().Stage(2)->terrain);
    const GroundProfile profile(ground);
    for (float x0 = -80; x0 < 4900; x0 += 37) {
        const float x1 = x0 + 30;
        const auto lowest = [&](float from, float to) {
            float low = 1e9f;
            for (float x = from; x <= to; x += 0.25f)
                low = std::min(low, content::HeightAt(ground, x));
            return low;
        };
        // At or under the ground of the stretch, and no lower than the ground a block around it.
        ASSERT_LE(profile.LowestBetween(x0, x1), lowest(x0, x1) + 1e-4f) << x0;
        ASSERT_GE(profile.LowestBetween(x0, x1), lowest(x0 - 10, x1 + 10) - 1e-4f) << x0;
    }
    EXPECT_FLOAT_EQ(profile.LowestBetween(-1e6f, -1e5f), ground.front().y);  // beyond the ends
}

// A 200 x 100 software frame looking at the world from (0, 0): 10 pixels a metre.
class RidgeBandTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::Renderer* renderer = engine.AddModule<engine::Renderer>(
        std::make_unique<engine::SoftwareRenderBackend>(200, 100));
    engine::Camera* camera = engine.CreateObject("Main Camera")->AddComponent<engine::Camera>();

    void SetUp() override {
        camera->orthographicSize = 5;
        camera->backgroundColor = engine::Color{0, 0, 0, 1};
    }
    RidgeBand* Band(float ridgeY, engine::Color colour, int order) {
        auto* band = engine.CreateObject("Band")->AddComponent<RidgeBand>();
        band->ridge = {{-40, ridgeY}, {0, ridgeY}, {40, ridgeY}};
        band->topColour = band->lowColour = colour;
        band->sortingOrder = order;
        return band;
    }
    /// The red channel of the pixel at world height y, in the middle column.
    int RedAt(float y) {
        renderer->DrawFrame();
        std::vector<uint32_t> rgba;
        int w = 0, h = 0;
        renderer->backend().ReadPixels(rgba, w, h);
        const int row = static_cast<int>(50 - y * 10);
        return static_cast<int>(rgba[static_cast<size_t>(row) * w + 100] >> 24);
    }
};

TEST_F(RidgeBandTest, StopsJustUnderTheLowestGroundInView) {
    RidgeBand* band = Band(3, engine::Color{1, 0, 0, 1}, 0);
    EXPECT_EQ(RedAt(-4.5f), 255);  // no ground: down to the view's bottom
    band->ground =
        std::make_shared<GroundProfile>(std::vector<engine::Vec2>{{-100, -2}, {100, -2}});
    EXPECT_EQ(RedAt(2), 255);
    EXPECT_EQ(RedAt(-2.5f), 255);  // one metre of overlap under the ground
    EXPECT_EQ(RedAt(-3.5f), 0);
    EXPECT_EQ(RedAt(3.5f), 0);  // above the ridge
}

TEST_F(RidgeBandTest, StopsWhereTheBandInFrontCoversIt) {
    RidgeBand* back = Band(3, engine::Color{1, 0, 0, 1}, 0);
    RidgeBand* front = Band(1, engine::Color{0, 0, 1, 1}, 1);
    back->front = front;
    front->SetEnabled(false);  // see what the back band itself fills
    EXPECT_EQ(RedAt(0.5f), 255);
    EXPECT_EQ(RedAt(-0.5f), 0);
    // The front band's ridge dips to -2 somewhere in view: the back band reaches under it.
    front->ridge[1].y = -2;
    EXPECT_EQ(RedAt(-2.5f), 255);
}

}  // namespace
