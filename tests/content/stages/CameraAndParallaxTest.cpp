// The race camera's follow and zoom, and the two kinds of scrolling scenery, in a bare engine
// stepped with the simulated clock (no renderer: the camera sees a 1280x720 surface).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "race/OrthoParallax.h"
#include "race/OrvBackgroundMoving.h"
#include "race/SmoothFollow2D.h"

namespace {

// The engine is declared first because the members below it are built from it in declaration
// order; moving it down would create objects in an engine not yet constructed.
class CameraRig : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }
    /// Moves the camera sideways by dx each frame for frames frames.
    void Pan(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            cameraObject->transform().localPosition.x += dx;
            engine.Frame();
        }
    }
};

class FollowTest : public CameraRig {
  protected:
    SmoothFollow2D* follow = cameraObject->AddComponent<SmoothFollow2D>();
    engine::GameObject* car = engine.CreateObject("Body");
    engine::Rigidbody2D* body = car->AddComponent<engine::Rigidbody2D>();

    /// Follows the car from a camera of orthographic size startSize, the car driving at speed.
    void Drive(float startSize, float speed) {
        camera->orthographicSize = startSize;
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({speed, 0});
        follow->SetCameraPosition(car);
    }
    // Viewport coordinates run from 0 to 1 across and up the view, so the expectations hold
    // whatever the zoom.
    engine::Vec3 CarOnScreen() const {
        return camera->WorldToViewportPoint(car->transform().position());
    }
};

TEST_F(FollowTest, HoldsTheCarAtThirtyPercentAcrossAndHalfWayUp) {
    // Placed away from the origin, where the camera starts, so a camera that never moved would
    // fail.
    car->transform().localPosition = {40, 12, 0};
    Drive(9, 0);
    Run(1);
    EXPECT_NEAR(CarOnScreen().x, 0.3f, 1e-4f);
    EXPECT_NEAR(CarOnScreen().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().z, 0);  // depth is left alone
}

TEST_F(FollowTest, StandingStillTheZoomSettlesOnTheStartSizeWithinItsLimits) {
    struct Case {
        float startSize, settled;
    };
    // One size below the limits, one between them and one above: 5 rises to 9, 12 stays and 20
    // falls to 15. The shift follows the change in size: (9 - 5) * -0.008 = -0.032, then 0, then
    // +0.04.
    for (const Case c : {Case{5, 9}, Case{12, 12}, Case{20, 15}}) {
        SCOPED_TRACE(c.startSize);
        Drive(c.startSize, 0);
        // Ten seconds at 60 frames a second. Easing at 1.5 per second leaves about e^-15 of the
        // gap, far inside the tolerance.
        Run(600);
        EXPECT_NEAR(camera->orthographicSize, c.settled, 1e-3f);
        EXPECT_NEAR(follow->xAddingPosition, (c.settled - c.startSize) * -0.008f, 1e-5f);
    }
}

TEST_F(FollowTest, SpeedZoomsOutAndShiftsTheCarLeftReversingZoomsIn) {
    Drive(9, 4);  // aims at 9 + 4 * 0.5 = 11
    Run(600);
    EXPECT_NEAR(camera->orthographicSize, 11, 1e-2f);
    EXPECT_NEAR(follow->xAddingPosition, -0.016f, 1e-4f);
    // The view is 2 * 11 * 16 / 9, about 39 m, wide and the car covers 4 / 60 m a frame, about
    // 0.0017 of it. A camera trailing by one frame would thus miss the 0.001 tolerance.
    EXPECT_NEAR(CarOnScreen().x, 0.3f - 0.016f, 1e-3f);

    Drive(12, -10);  // aims at 12 - 5, held at the minimum
    Run(600);
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-2f);
}

TEST_F(FollowTest, TheZoomEasesTowardsItsTargetAtTheZoomSpeed) {
    Drive(9, 8);  // aims at 13
    Run(1);
    // Read after the frame, so it is the step that frame used. At 1/60 s the size goes from 9 to 9
    // + 4 * 1.5 / 60 = 9.1.
    const float dt = engine.time().deltaTime;
    EXPECT_NEAR(camera->orthographicSize, 9 + (13 - 9) * dt * 1.5f, 1e-4f);
}

TEST_F(FollowTest, WithoutATargetOrOnceItIsGoneTheCameraStaysPut) {
    cameraObject->transform().localPosition = {3, 4, -10};
    Run(10);
    EXPECT_EQ(cameraObject->transform().position(), engine::Vec3(3, 4, -10));
    Drive(9, 0);
    engine.Destroy(car);  // gone at the end of this frame
    Run(1);
    // Taken only after the frame in which the car goes, since the camera may still follow it
    // during that frame.
    const engine::Vec3 left = cameraObject->transform().position();
    Run(10);
    EXPECT_EQ(cameraObject->transform().position(), left);
}

class OrthoParallaxTest : public CameraRig {
  protected:
    OrthoParallax* parallax = cameraObject->AddComponent<OrthoParallax>();
    engine::GameObject* farCloud = engine.CreateObject("Far");
    engine::GameObject* nearCloud = engine.CreateObject("Near");

    void SetUp() override {
        parallax->cam = camera;
        // The second value is the share of the camera's move a layer takes: near 1 it almost keeps
        // pace and looks distant, while a smaller share lets it slide past faster.
        parallax->BGLayers = {BGLayer{{farCloud}, 0.9f}, BGLayer{{nearCloud}, 0.5f}};
        Run(1);
    }
};

TEST_F(OrthoParallaxTest, LayersTakeTheirShareOfTheCamerasMoveAndStopWithIt) {
    Pan(0.5f, 20);  // ten metres
    EXPECT_NEAR(farCloud->transform().position().x, 9, 1e-3f);
    EXPECT_NEAR(nearCloud->transform().position().x, 5, 1e-3f);
    Run(20);
    EXPECT_NEAR(farCloud->transform().position().x, 9, 1e-3f);
    EXPECT_NEAR(nearCloud->transform().position().x, 5, 1e-3f);
    // Frozen game time: no movement is taken from a camera moved by hand.
    engine.SetTimeScale(0);
    // Two more metres by hand; if they counted, the far layer would reach 9 + 2 * 0.9 = 10.8.
    Pan(0.5f, 4);
    EXPECT_NEAR(farCloud->transform().position().x, 9, 1e-3f);
}

TEST_F(OrthoParallaxTest, TheElapsedTimeReadoutFreezesOnceTheCameraReachesMaxPos) {
    parallax->maxPos = 20;
    Pan(0.25f, 60);                                          // one second, 15 m
    EXPECT_EQ(parallax->msgShow, "Max Time spend : 00:02");  // 1.02 s rounds up
    // The camera passes 20 m after 20 of these frames, so the readout stops partway through this
    // pan. The 120 frames that follow would add two seconds if it were still running.
    Pan(0.25f, 60);                                          // 30 m
    const std::string frozen = parallax->msgShow;
    EXPECT_TRUE(parallax->isShowTime);
    Pan(0.25f, 120);
    EXPECT_EQ(parallax->msgShow, frozen);
}

// Rounding up happens before the split into minutes and seconds, so 59.5 becomes 60 and carries to
// 01:00. There is no hours field: 3600 reads 60:00.
TEST(OrthoParallaxFormat, MinutesAndSecondsRoundedUp) {
    const std::pair<float, const char*> cases[] = {
        {0, "Max Time spend : 00:00"},     {0.2f, "Max Time spend : 00:01"},
        {59.5f, "Max Time spend : 01:00"}, {64.2f, "Max Time spend : 01:05"},
        {3600, "Max Time spend : 60:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(OrthoParallax::FormatElapsed(seconds), text) << seconds;
}

class BackgroundMovingTest : public CameraRig {
  protected:
    engine::GameObject* pivot = engine.CreateObject("Pivot");
    engine::GameObject* locked = engine.CreateObject("Locked", pivot);
    engine::GameObject* fixed = engine.CreateObject("Fixed", pivot);
    engine::GameObject* lagging = engine.CreateObject("Lagging", pivot);
    OrvBackgroundMoving* mover = pivot->AddComponent<OrvBackgroundMoving>();

    void SetUp() override {
        pivot->transform().localPosition = {7, 2, 0};
        for (engine::GameObject* bg : {locked, fixed, lagging})
            bg->transform().localPosition = {0, 3, 40};
        mover->cam = camera;
        mover->target = cameraObject;
        mover->pivotBG = pivot;
        mover->bg = {locked, fixed, lagging};
        // Factors pair with the layers in bg by index. A layer's world x comes to the camera's
        // move times (1 + factor), so after 20 m these give 20, 0 and 15.
        mover->speedOverCam = {0, -1, -0.25f};
        Run(1);
    }
};

TEST_F(BackgroundMovingTest, FactorsLockFixOrLagAndHeightsStay) {
    // SetUp left the pivot at 7; one frame has brought it to the camera's x.
    EXPECT_FLOAT_EQ(pivot->transform().localPosition.x, 0);
    Pan(0.5f, 40);  // twenty metres
    EXPECT_NEAR(locked->transform().position().x, 20, 1e-3f);
    EXPECT_NEAR(fixed->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(lagging->transform().position().x, 15, 1e-3f);
    EXPECT_EQ(lagging->transform().localPosition.y, 3);
    EXPECT_EQ(lagging->transform().localPosition.z, 40);
}

TEST_F(BackgroundMovingTest, WhenTheCameraStopsTheOffsetsStayAndHoldTheLayers) {
    Pan(0.5f, 40);
    // A copy, not a reference, so the later comparison can detect offsets that drift while the
    // camera stands still.
    const std::vector<float> offsets = mover->xDis;
    lagging->transform().localPosition.x = 99;  // anything else moving it is put back
    Run(30);
    EXPECT_EQ(mover->xDis, offsets);
    EXPECT_NEAR(lagging->transform().position().x, 15, 1e-3f);
}

}  // namespace
