// The sun (the planet on the moon) is round on the screen whatever the window's shape, also once
// the window takes another shape during the race (a resize, fullscreen on a 4:3 screen).
#include <gtest/gtest.h>

#include <utility>

#include "StageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ScreenBox.h"

namespace {

// The width of the sun's picture on the screen over its height.
float SunAspect(engine::Engine& engine) {
    engine::GameObject* sun = engine.Find("Sun");
    const engine::Camera* camera = engine::Camera::main();
    if (!sun || !camera) return 0;
    const auto* sprite = sun->GetComponent<engine::SpriteRenderer>();
    const engine::Vec2 size = sprite->sprite.size;
    const engine::Vec2 low{-sprite->sprite.pivot.x * size.x, -sprite->sprite.pivot.y * size.y};
    testing_support::ScreenBox box;
    for (engine::Vec2 corner : {low, low + size}) {
        const engine::Vec2 world = sun->transform().TransformPoint(corner);
        const engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        box.Add({screen.x, screen.y});
    }
    return (box.right - box.left) / (box.bottom - box.top);
}

class SkyDiscTest : public testing_support::StageFixture,
                    public ::testing::WithParamInterface<const char*> {
  protected:
    SkyDiscTest() {
        width = 1024;
        height = 768;
    }
};

TEST_P(SkyDiscTest, TheSunIsRoundOnA4To3ScreenAndStaysRoundWhenTheWindowChangesShape) {
    engine.LoadSceneNow(GetParam());
    Run(2);
    EXPECT_NEAR(SunAspect(engine), 1, 0.01);
    for (auto [w, h] : {std::pair{1680, 720}, std::pair{800, 600}, std::pair{1280, 1024}}) {
        engine::Input::Of(engine)->InjectWindowEvent({engine::WindowEvent::Type::Resized, w, h});
        Run(2);
        ASSERT_EQ(engine::Camera::main()->pixelWidth(), w);
        EXPECT_NEAR(SunAspect(engine), 1, 0.01) << w << "x" << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, SkyDiscTest,
                         ::testing::Values("Level0", "Level1", "Level2", "Level3"));

}  // namespace
