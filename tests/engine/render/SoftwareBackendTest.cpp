#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"

using namespace engine;

namespace {

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

std::vector<uint32_t> Frame(RenderBackend& backend, int& w, int& h) {
    std::vector<uint32_t> rgba;
    EXPECT_TRUE(backend.ReadPixels(rgba, w, h));
    return rgba;
}

uint32_t Pixel(const std::vector<uint32_t>& rgba, int w, int x, int y) {
    return rgba[y * w + x];
}

// A concave polygon drawn through the renderer: the picture has the sky, the polygon's
// texture and its gradient, not one colour, and the notch of the outline stays sky-coloured.
void CheckPolygonFrame(std::unique_ptr<RenderBackend> owned) {
    Engine engine;
    RenderBackend& backend = *owned;
    auto* renderer = engine.AddModule<Renderer>(std::move(owned));
    auto* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Rgb(100, 160, 230);
    auto* ground = engine.CreateObject("ground")->AddComponent<PolygonRenderer>();
    // A "U": the notch between x = -1 and 1 is open to the sky above y = -1.
    ground->SetPoints(
        {{-6, -5}, {6, -5}, {6, 3}, {1, 3}, {1, -1}, {-1, -1}, {-1, 3}, {-6, 3}},
        {Color::Rgb(255, 255, 255), Color::Rgb(255, 255, 255), Color::Rgb(120, 120, 120),
         Color::Rgb(120, 120, 120), Color::Rgb(200, 200, 200), Color::Rgb(200, 200, 200),
         Color::Rgb(120, 120, 120), Color::Rgb(120, 120, 120)});
    ground->texture = ProceduralTextures::NoiseGround(
        64, Color::Rgb(140, 90, 50), Color::Rgb(90, 55, 30), Color::Rgb(190, 130, 80), 7);
    ground->textureTile = {2, 2};
    engine.Frame();
    EXPECT_EQ(renderer->framesDrawn(), 1);

    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = Frame(backend, w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    const std::set<uint32_t> colours(rgba.begin(), rgba.end());
    EXPECT_GT(colours.size(), 50u);
    const uint32_t sky = 0x64A0E6FFu;
    const Vec3 notch = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_EQ(Pixel(rgba, w, static_cast<int>(notch.x), static_cast<int>(notch.y)), sky);
    const Vec3 wall = camera->WorldToScreenPoint({-3, 0, 0});
    EXPECT_NE(Pixel(rgba, w, static_cast<int>(wall.x), static_cast<int>(wall.y)), sky);
}

TEST(SoftwareBackend, PolygonFrameHasManyColours) {
    CheckPolygonFrame(std::make_unique<SoftwareRenderBackend>(320, 200));
}

TEST(SoftwareBackend, SdlSoftwareRendererDrawsTheSameScene) {
    auto sdl = SdlRenderBackend::ForSurface(320, 200);
    ASSERT_TRUE(sdl);
    CheckPolygonFrame(std::move(sdl));
}

// Two triangles sharing a diagonal, drawn half transparent: every pixel of the square is
// blended exactly once (no seam of double blending, no gap), and nothing outside is touched.
TEST(SoftwareBackend, SharedEdgesAreCoveredExactlyOnce) {
    SoftwareRenderBackend backend(64, 64);
    backend.BeginFrame(Color{0, 0, 0, 1});
    const Color half{1, 1, 1, 0.5f};
    const Vertex quad[4] = {{{8.3f, 8.7f}, half, {}},
                            {{50.1f, 11.2f}, half, {}},
                            {{47.6f, 52.9f}, half, {}},
                            {{9.4f, 49.5f}, half, {}}};
    backend.DrawGeometry(0, quad, kQuad);
    backend.EndFrame();
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = Frame(backend, w, h);
    const std::set<uint32_t> colours(rgba.begin(), rgba.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{0x000000FFu, 0x808080FFu}));
    EXPECT_EQ(Pixel(rgba, w, 2, 2), 0x000000FFu);
    EXPECT_EQ(Pixel(rgba, w, 30, 30), 0x808080FFu);
}

TEST(SoftwareBackend, TexturesTintBlendAndClip) {
    SoftwareRenderBackend backend(40, 20);
    // A 2x1 texture: opaque red on the left, transparent on the right.
    const uint32_t pixels[2] = {0xFF0000FFu, 0x00FF0000u};
    const TextureHandle texture = backend.CreateTexture(2, 1, pixels);
    ASSERT_NE(texture, 0);
    backend.BeginFrame(Color{0, 0, 1, 1});
    const Color tint{1, 1, 1, 1};
    const Vertex quad[4] = {{{0, 0}, tint, {0, 0}},
                            {{40, 0}, tint, {1, 0}},
                            {{40, 20}, tint, {1, 1}},
                            {{0, 20}, tint, {0, 1}}};
    backend.SetClip(PixelRect{0, 0, 30, 20});
    backend.DrawGeometry(texture, quad, kQuad);
    backend.EndFrame();
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = Frame(backend, w, h);
    EXPECT_EQ(Pixel(rgba, w, 5, 10), 0xFF0000FFu);   // red half
    EXPECT_EQ(Pixel(rgba, w, 25, 10), 0x0000FFFFu);  // transparent half shows the clear colour
    EXPECT_EQ(Pixel(rgba, w, 35, 10), 0x0000FFFFu);  // clipped
    backend.DestroyTexture(texture);
    backend.BeginFrame(Color{0, 0, 0, 1});
    backend.DrawGeometry(texture, quad, kQuad);  // a freed texture draws nothing
    backend.EndFrame();
    EXPECT_EQ(Frame(backend, w, h)[0], 0x000000FFu);
}

}  // namespace
