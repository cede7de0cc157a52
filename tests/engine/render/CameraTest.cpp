/*
 * Checks the camera's conversions between world, screen and viewport for several surface shapes,
 * and which camera counts as the main one. The first test runs once for each row of the table: it
 * converts a point there and back, then compares the two systems with each other and with points
 * that follow from the camera's position and size. The null backend supplies the surface size
 * without drawing anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct CameraCase {
    int width, height;
    // Half the height of the view in world units; the width follows from the surface's shape.
    float size;
    Vec3 eye;
    Vec3 world;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, RoundTripAndKnownPoints) {
    const CameraCase& c = GetParam();
    Engine engine;
    engine.AddModule<Renderer>(std::make_unique<NullRenderBackend>(c.width, c.height));
    GameObject* object = engine.CreateObject("Main Camera");
    object->transform().localPosition = c.eye;
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = c.size;

    EXPECT_FLOAT_EQ(camera->pixelWidth(), static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / c.height);

    // Floats lose absolute precision as coordinates grow, so the tolerance grows with the point:
    // 0.004 for (1, 2).
    const float tolerance = 1e-3f * (1 + std::abs(c.world.x) + std::abs(c.world.y));
    const Vec3 screen = camera->WorldToScreenPoint(c.world);
    const Vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, tolerance);
    EXPECT_NEAR(back.y, c.world.y, tolerance);
    // The screen point carries the depth along, otherwise z could not come back.
    EXPECT_NEAR(back.z, c.world.z, tolerance);
    const Vec3 viewport = camera->WorldToViewportPoint(c.world);
    const Vec3 again = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(again.x, c.world.x, tolerance);
    EXPECT_NEAR(again.y, c.world.y, tolerance);

    // Screen and viewport agree: viewport runs up from the lower left, screen down from the top.
    EXPECT_NEAR(viewport.x * c.width, screen.x, 1e-2);
    // In the first row 720 pixels show 10 units, 72 per unit. The world point (1, 2) lies at
    // screen (640 + 72, 360 - 144) = (712, 216); its viewport y is 0.7, and (1 - 0.7) * 720 is 216
    // again.
    EXPECT_NEAR((1 - viewport.y) * c.height, screen.y, 1e-2);

    // The camera's position is the centre; the viewport's lower-left corner is half a view away.
    const Vec3 centre = camera->WorldToScreenPoint(c.eye);
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, c.height / 2.0f, 1e-3);
    const Vec3 corner = camera->ViewportToWorldPoint({0, 0, 0});
    // Half the width is the size times the aspect: 5 * 1280 / 720 is about 8.89, which puts the
    // first row's left edge at x = -8.89.
    EXPECT_NEAR(corner.x, c.eye.x - c.size * c.width / c.height, 1e-3);
    EXPECT_NEAR(corner.y, c.eye.y - c.size, 1e-3);
    const Vec3 top = camera->ScreenToWorldPoint({0, 0, 0});
    // Screen y = 0 is the top edge, so it maps to the eye's y plus the size.
    EXPECT_NEAR(top.y, c.eye.y + c.size, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversions,
    ::testing::Values(CameraCase{1280, 720, 5, {0, 0, -10}, {1, 2, 0}},
                      CameraCase{1280, 720, 9, {120.5f, -3, -10}, {115, 4.25f, 0}},
                      CameraCase{720, 1280, 15, {-40, 8, -10}, {-60, -20, 2}},
                      CameraCase{800, 600, 0.5f, {3, 3, 0}, {3.1f, 2.9f, 0}},
                      CameraCase{1920, 1080, 12, {5000, 50, -10}, {5012.5f, 38, 0}}));

TEST(Camera, MainCameraIsTheFirstEnabledOneAndFollowsTheSurfaceSize) {
    Engine engine;
    auto owned = std::make_unique<NullRenderBackend>(1000, 500);
    // Ownership moves to the renderer below; the raw pointer is kept to resize the surface later.
    NullRenderBackend* backend = owned.get();
    auto* renderer = engine.AddModule<Renderer>(std::move(owned));
    auto* first = engine.CreateObject("a")->AddComponent<Camera>();
    auto* second = engine.CreateObject("b")->AddComponent<Camera>();
    EXPECT_EQ(renderer->mainCamera(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(renderer->mainCamera(), second);
    backend->Resize(500, 1000);
    EXPECT_FLOAT_EQ(second->aspect(), 0.5f);
    // The size is still its default of 5, so an aspect of 0.5 gives 2.5. No frame runs after
    // Resize: the camera reads the surface when asked.
    EXPECT_FLOAT_EQ(second->HalfWidth(), 2.5f);
}

}  // namespace
