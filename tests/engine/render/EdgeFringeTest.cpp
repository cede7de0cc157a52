/*
 * Checks the soft band drawn around a shape's edges, first by its effect in a rendered picture,
 * then by the geometry it adds. The picture comes from the software backend, which allows pixels
 * to be read back and their colours counted. The geometry test calls the band's builder directly
 * with a plain square, in both directions of its outline.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/EdgeFringe.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"

using namespace engine;

namespace {

// How many different colours a slanted white triangle on black leaves in the frame: two when
// its edges are hard, many when they fade into the background.
size_t ColoursOfASlantedTriangle(bool antialias) {
    Engine engine;
    auto owned = std::make_unique<SoftwareRenderBackend>(160, 100);
    // Taken before the pointer is moved into the renderer; the backend itself stays where it is,
    // so the reference remains good for ReadPixels.
    RenderBackend& backend = *owned;
    engine.AddModule<Renderer>(std::move(owned));
    auto* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Rgb(0, 0, 0);
    auto* shape = engine.CreateObject("shape")->AddComponent<PolygonRenderer>();
    // The view is 16 by 10 units, from -8 to 8 and -5 to 5, so the triangle lies wholly inside and
    // all three slanted edges are in the frame.
    shape->SetPoints({{-6, -4}, {5, -3}, {-1, 4}});
    shape->color = Color::Rgb(255, 255, 255);
    shape->antialias = antialias;
    // The frame has to be drawn before there are pixels to read.
    engine.Frame();
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.ReadPixels(rgba, w, h));
    return std::set<uint32_t>(rgba.begin(), rgba.end()).size();
}

TEST(EdgeFringe, SmoothedEdgesBlendIntoWhatLiesBehind) {
    EXPECT_EQ(ColoursOfASlantedTriangle(false), 2u);
    EXPECT_GT(ColoursOfASlantedTriangle(true), 20u);
}

TEST(EdgeFringe, TheBandLiesOutsideEitherWindingAndFadesToNothing) {
    const std::vector<Vec2> clockwise{{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // screen, y down
    const std::vector<Vec2> counter(clockwise.rbegin(), clockwise.rend());
    for (const auto* outline : {&clockwise, &counter}) {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        const std::vector<Color> white(4, Color{1, 1, 1, 1});
        // The side on which the band goes is worked out from the outline, which is why the
        // reversed square must give the same result.
        AppendEdgeFringe(*outline, white, true, OutsideOf(*outline), vertices, indices);
        // Each of the 4 corners gives an inner and an outer vertex, 8 in all. Each of the 4 sides,
        // the closing one included, takes two triangles: 4 * 2 * 3 = 24 indices.
        ASSERT_EQ(vertices.size(), 8u);
        EXPECT_EQ(indices.size(), 24u);
        for (size_t i = 0; i < vertices.size(); i += 2) {
            const Vec2 inner = vertices[i].position, outer = vertices[i + 1].position;
            // Outside the square, one pixel out along each side at a corner (the miter).
            EXPECT_TRUE(outer.x < 0 || outer.x > 10);
            EXPECT_TRUE(outer.y < 0 || outer.y > 10);
            // The corner (0, 0), for example, has its outer vertex at (-1, -1): one pixel away
            // from both sides that meet there.
            EXPECT_NEAR(std::abs(outer.x - inner.x), 1, 1e-4);
            EXPECT_EQ(vertices[i].color.a, 1);
            EXPECT_EQ(vertices[i + 1].color.a, 0);
        }
    }
}

}  // namespace
