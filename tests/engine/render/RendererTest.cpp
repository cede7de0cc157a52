/*
 * Checks the order in which the renderer draws, what it leaves out, and when it draws a frame or
 * frees a texture. The tests put sprites, meshes or overlays into a fresh engine, run frames, then
 * read the calls recorded by the null back end instead of looking at pixels. The record holds the
 * calls of the latest drawn frame. Drawables carry a number in the red channel of their colour,
 * and DrawnCodes turns the record back into those numbers, so one list comparison shows both what
 * was drawn and in which order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"

using namespace engine;

namespace {

// An overlay that draws one marker triangle in its own colour.
class Marker : public OverlayDrawable {
  public:
    Marker(int order, Color color) : order_(order), color_(color) {}
    int OverlayOrder() const override { return order_; }
    bool Visible() const override { return true; }
    // The record keeps the colour of a call's first vertex, so the marker's colour on its corners
    // is what DrawnCodes later reads.
    void DrawOverlay(RenderBackend& backend) override {
        const Vertex v[3] = {{{0, 0}, color_, {}}, {{10, 0}, color_, {}}, {{0, 10}, color_, {}}};
        backend.DrawGeometry(0, v, {});
    }

  private:
    int order_;
    Color color_;
};

class RendererTest : public ::testing::Test {
  protected:
    RendererTest() {
        auto owned = std::make_unique<NullRenderBackend>(800, 600);
        // The plain pointer must be taken before the move below, which leaves the unique_ptr
        // empty. From then on the tests only look at the back end through it.
        backend = owned.get();
        renderer = engine.AddModule<Renderer>(std::move(owned));
        camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->transform().localPosition = {0, 0, -10};
    }
    // A red-channel code tells the drawables apart in the record.
    SpriteRenderer* AddSprite(const std::string& name, int order, int code) {
        auto* s = engine.CreateObject(name)->AddComponent<SpriteRenderer>();
        s->sortingOrder = order;
        s->color = Color{code / 100.0f, 0, 0, 1};
        return s;
    }
    std::vector<int> DrawnCodes() const {
        std::vector<int> codes;
        // Rounded, not cut: 7 is stored as the float 0.07, and a product just under 7 would
        // otherwise come back as 6.
        for (const DrawCall& c : backend->calls())
            codes.push_back(static_cast<int>(std::lround(c.firstColor.r * 100)));
        return codes;
    }

    // The pointers below refer to objects reached through this engine and own nothing, so a test
    // must not delete them.
    Engine engine;
    NullRenderBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// By order the sprites are 2 and 5 (-10), 1 and 4 (0), then 3 (5); equal orders keep the order of
// creation. The overlays are registered highest first, so 6 before 7 can only come from their own
// order, and both follow the car although its 5 is above the 1 of the first overlay.
TEST_F(RendererTest, WorldDrawsBySortingOrderStablyThenOverlaysByOrder) {
    AddSprite("ground", 0, 1);
    AddSprite("sky", -10, 2);
    AddSprite("car", 5, 3);
    AddSprite("coin", 0, 4);  // same order as the ground: drawn after it
    AddSprite("backHill", -10, 5);
    Marker top(10, Color{0.07f, 0, 0, 1}), under(1, Color{0.06f, 0, 0, 1});
    renderer->Register(&top);
    renderer->Register(&under);
    camera->backgroundColor = Color::Rgb(10, 20, 30);
    engine.Frame();
    EXPECT_EQ(DrawnCodes(), (std::vector<int>{2, 5, 1, 4, 3, 6, 7}));
    EXPECT_EQ(backend->clearColor(), Color::Rgb(10, 20, 30));
    // The markers live on this test's stack and the fixture's renderer outlives them, so they must
    // be taken out before the test returns.
    renderer->Unregister(&top);
    renderer->Unregister(&under);
}

// Four sprites each fail for a different reason: inactive object, zero alpha, a place far outside
// the view, destroyed object. The fifth proves that the frame was drawn at all.
TEST_F(RendererTest, SkipsWhatIsHiddenOffScreenOrGone) {
    SpriteRenderer* hidden = AddSprite("hidden", 0, 1);
    SpriteRenderer* faded = AddSprite("faded", 0, 2);
    SpriteRenderer* far = AddSprite("far", 0, 3);
    SpriteRenderer* gone = AddSprite("gone", 0, 4);
    AddSprite("shown", 0, 5);
    hidden->gameObject()->SetActive(false);
    faded->color.a = 0;
    far->transform().localPosition = {500, 0, 0};
    engine.Destroy(gone->gameObject());
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(DrawnCodes(), (std::vector<int>{5}));
    hidden->gameObject()->SetActive(true);
    engine.Frame();
    // The sprite switched back on comes after the one that stayed on, though it was created first:
    // among equal orders, becoming active again puts a sprite at the end.
    EXPECT_EQ(DrawnCodes(), (std::vector<int>{5, 1}));
}

TEST_F(RendererTest, WithoutACameraOnlyOverlaysDrawOnTheClearColour) {
    AddSprite("sprite", 0, 1);
    camera->SetEnabled(false);
    Marker overlay(0, Color{0.09f, 0, 0, 1});
    renderer->Register(&overlay);
    engine.Frame();
    EXPECT_EQ(DrawnCodes(), (std::vector<int>{9}));
    // With the camera off its background colour does not count; the renderer's own clear colour is
    // used.
    EXPECT_EQ(backend->clearColor(), renderer->clearColor);
    renderer->Unregister(&overlay);
}

TEST_F(RendererTest, HeadlessFramesAreDrawnOnlyForAScreenshot) {
    renderer->drawEveryFrame = false;
    AddSprite("sprite", 0, 1);
    for (int i = 0; i < 5; ++i) engine.Frame();
    EXPECT_EQ(backend->frames(), 0);
    EXPECT_FALSE(
        renderer->SaveScreenshot("/nonexistent/shot.png"));  // null back end keeps no pixels
    // The screenshot failed for want of pixels, yet it drew the one frame it needed: the count
    // went from 0 to 1 without a call to Frame.
    EXPECT_EQ(backend->frames(), 1);
}

TEST_F(RendererTest, TexturesAreSharedByNameAndFreedWhenUnused) {
    // Builds a new circle on each call, so equal textures below mean that the second lookup found
    // the first one by its name.
    auto make = [] { return ProceduralTextures::Circle(16, Color{1, 1, 1, 1}); };
    SpriteRenderer* a = AddSprite("a", 0, 1);
    SpriteRenderer* b = AddSprite("b", 0, 2);
    a->sprite.texture = renderer->textures().GetOrCreate("circle", make);
    b->sprite.texture = renderer->textures().GetOrCreate("circle", make);
    EXPECT_EQ(a->sprite.texture, b->sprite.texture);
    engine.Frame();
    EXPECT_EQ(backend->liveTextures(), 1u);

    engine.UnloadUnusedAssets();
    EXPECT_TRUE(renderer->textures().Contains("circle"));  // still used
    engine.Destroy(a->gameObject());
    engine.Destroy(b->gameObject());
    // The sprites' hold on the texture has to be gone before the unload, or the circle would still
    // count as used.
    engine.Frame();
    engine.UnloadUnusedAssets();
    EXPECT_FALSE(renderer->textures().Contains("circle"));
    EXPECT_EQ(backend->liveTextures(), 0u);
}

TEST_F(RendererTest, PolygonAndStripMeshesAreBuiltOnceAndCulledOffScreen) {
    auto* polygon = engine.CreateObject("hill")->AddComponent<PolygonRenderer>();
    polygon->SetPoints({{-2, -1}, {2, -1}, {0, 2}});
    polygon->color = Color{0.01f, 0, 0, 1};
    polygon->antialias = false;  // the triangle alone, without its smoothed edge
    auto* strip = engine.CreateObject("grass")->AddComponent<StripRenderer>();
    strip->SetPoints({{-3, 0}, {0, 1}, {3, 0}});
    strip->color = Color{0.02f, 0, 0, 1};
    // Above the polygon's order, so that call 0 is the polygon and call 1 the strip in the index
    // checks.
    strip->sortingOrder = 1;
    engine.Frame();
    // Stops the test if a call is absent, since the next checks index into the list.
    ASSERT_EQ(DrawnCodes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(backend->calls()[0].indexCount, 3);
    EXPECT_EQ(backend->calls()[1].indexCount, 12);  // two segments, one quad each
    camera->transform().localPosition = {100, 0, -10};
    engine.Frame();
    EXPECT_TRUE(backend->calls().empty());
}

}  // namespace
