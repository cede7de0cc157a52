// The culler of a long stage: only chunks near the camera's view are drawn, chunks of a
// moving layer follow their layer, and pieces that are gone are skipped.
#include <gtest/gtest.h>

#include "content/stages/StageCuller.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

class StageCullerTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::GameObject* eye = engine.CreateObject("Main Camera");
    engine::Camera* camera =
        eye->AddComponent<engine::Camera>();  // 9 m half height, 16 m half width
    content::StageCuller* culler =
        engine.CreateObject("Culler")->AddComponent<content::StageCuller>();

    void SetUp() override {
        camera->orthographicSize = 9;
        culler->camera = camera;
        culler->margin = 4;
    }
    engine::SpriteRenderer* Sprite() {
        return engine.CreateObject("Piece")->AddComponent<engine::SpriteRenderer>();
    }
    void LookAt(float x) {
        eye->transform().localPosition.x = x;
        engine.Frame();
        // The stage's first frame shows every piece: the culling starts with the second.
        if (engine.time().frameCount == 1) engine.Frame();
    }
};

TEST_F(StageCullerTest, OnlyChunksNearTheViewAreDrawn) {
    auto* near = Sprite();
    auto* far = Sprite();
    auto* wide = Sprite();
    culler->Add(culler->AddChunk(0, 100), near, 10, 20);
    culler->Add(culler->AddChunk(300, 400), far, 310, 320);
    // A piece reaching out of its chunk widens it: a view at 90..122 still sees it.
    culler->Add(culler->AddChunk(200, 300), wide, 90, 210);
    engine.Frame();
    EXPECT_TRUE(far->enabled()) << "the first frame shows every piece";
    LookAt(0);
    EXPECT_TRUE(near->enabled());
    EXPECT_FALSE(far->enabled());
    EXPECT_FALSE(wide->enabled());
    LookAt(106);
    EXPECT_TRUE(wide->enabled());
    LookAt(350);
    EXPECT_FALSE(near->enabled());
    EXPECT_TRUE(far->enabled());
    EXPECT_EQ(culler->shownCount(), 1u);
}

TEST_F(StageCullerTest, AChunkOfAMovingLayerFollowsItsLayer) {
    engine::GameObject* layer = engine.CreateObject("Layer");
    layer->transform().localPosition.x = 500;
    auto* hill = Sprite();
    culler->Add(culler->AddChunk(-10, 10, layer), hill, -10, 10);
    LookAt(0);
    EXPECT_FALSE(hill->enabled());
    layer->transform().localPosition.x =
        25;  // its left end 15 m from the eye: inside view and margin
    engine.Frame();
    EXPECT_TRUE(hill->enabled());
}

TEST_F(StageCullerTest, PiecesThatAreGoneAreSkipped) {
    auto* coin = Sprite();
    auto* other = Sprite();
    const size_t chunk = culler->AddChunk(300, 400);
    culler->Add(chunk, coin, 300, 301);
    culler->Add(chunk, other, 302, 303);
    LookAt(0);
    engine.Destroy(coin->gameObject());
    LookAt(350);
    EXPECT_TRUE(other->enabled());
}

}  // namespace
