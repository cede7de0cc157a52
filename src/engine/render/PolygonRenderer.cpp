/*
 * Keeps the polygon's mesh in object space and maps it to the screen on each draw, so a moving
 * object or camera needs no new triangles. SetPoints only marks the mesh stale, and mesh()
 * rebuilds it when next asked. DrawWorld culls by the mesh's bounds, fills the scratch vertices
 * and may let AddFringe extend them before one backend call.
 */
#include "engine/render/PolygonRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/EdgeFringe.h"

namespace engine {

namespace {

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// True when the box [min, max] in object space lands at least partly on the screen.
bool OnScreen(const Affine2& m, Vec2 min, Vec2 max, Vec2 screen) {
    const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    // Rotation can make any corner the extreme one, so all four are mapped. Their screen box can
    // overlap the screen while the polygon misses it, so the test errs towards drawing.
    for (Vec2 c : corners) {
        const Vec2 p = m.Apply(c);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 >= 0 && y1 >= 0 && x0 <= screen.x && y0 <= screen.y;
}

}  // namespace

void PolygonRenderer::SetPoints(std::vector<Vec2> points, std::vector<Color> colors) {
    points_ = std::move(points);
    colors_ = std::move(colors);
    dirty_ = true;
}

const PolygonMesh& PolygonRenderer::mesh() {
    const bool textured = texture != nullptr;
    // The tile size matters only while textured. Swapping one texture for another keeps the mesh,
    // which depends on the tile and not on the image.
    if (dirty_ || textured != builtTextured_ || (textured && !(builtTile_ == textureTile))) {
        mesh_.Build(points_, colors_, textured ? std::optional<Vec2>(textureTile) : std::nullopt);
        dirty_ = false;
        builtTextured_ = textured;
        builtTile_ = textureTile;
    }
    return mesh_;
}

void PolygonRenderer::DrawWorld(const Camera& camera, RenderBackend& backend) {
    if (color.a <= 0 || points_.size() < 3) return;
    const PolygonMesh& built = mesh();
    const Affine2 m = LocalToScreen(camera);
    if (!OnScreen(m, built.boundsMin(), built.boundsMax(), backend.OutputSize())) return;
    const auto& vertices = built.vertices();
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        scratch_[i] = {m.Apply(vertices[i].position), Multiply(vertices[i].color, color),
                       vertices[i].uv};
    if (antialias && backend.smoothEdges && !texture) {
        // Copied because the fringe appends indices, and the mesh's own must stay unchanged for
        // later draws.
        scratchIndices_.assign(built.indices().begin(), built.indices().end());
        AddFringe(m);
        backend.DrawGeometry(0, scratch_, scratchIndices_);
        return;
    }
    const TextureHandle handle = texture ? texture->HandleFor(backend) : 0;
    backend.DrawGeometry(handle, scratch_, built.indices());
}

void PolygonRenderer::AddFringe(const Affine2& toScreen) {
    std::vector<Vec2> outline(points_.size());
    std::vector<Color> colors(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        // Mapped first, so the fringe is built in pixels whatever the zoom.
        outline[i] = toScreen.Apply(points_[i]);
        colors[i] = Multiply(i < colors_.size() ? colors_[i] : Color{1, 1, 1, 1}, color);
    }
    AppendEdgeFringe(outline, colors, true, OutsideOf(outline), scratch_, scratchIndices_);
}

}  // namespace engine
