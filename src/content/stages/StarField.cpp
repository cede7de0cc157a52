/*
 * Draws the visible stars as one batch of screen-space quads. Each frame DrawWorld projects the
 * stars, skips those off screen, sets their twinkle from the engine's time and sends the shared
 * vertex and index buffers in a single call.
 */
#include "content/stages/StarField.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace content {

void StarField::DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) {
    const engine::Affine2 m = LocalToScreen(camera);
    // The root of the determinant's size is the matrix's mean scale, unaffected by rotation or
    // mirroring: with a = d = 60 and b = c = 0 it is 60.
    const float pixelsPerMetre = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const engine::Vec2 screen = backend.OutputSize();
    const double now = engine().time().time;
    vertices_.clear();
    indices_.clear();
    for (const Star& star : stars) {
        const engine::Vec2 p = m.Apply(star.position);
        const float half = 0.5f * star.size * pixelsPerMetre;
        if (p.x + half < 0 || p.y + half < 0 || p.x - half > screen.x || p.y - half > screen.y)
            continue;
        // Runs between 0 and 1 about every 3.7 seconds, so brightness swings between full and 1 -
        // twinkle of it; phase keeps stars out of step.
        const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(now * 1.7 + star.phase));
        const engine::Color c = color.WithAlpha(color.a * star.brightness * (1 - twinkle * wave));
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{p.x - half, p.y - half}, c, {0, 0}});
        vertices_.push_back({{p.x + half, p.y - half}, c, {1, 0}});
        vertices_.push_back({{p.x + half, p.y + half}, c, {1, 1}});
        vertices_.push_back({{p.x - half, p.y + half}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (indices_.empty()) return;
    backend.DrawGeometry(texture ? texture->HandleFor(backend) : 0, vertices_, indices_);
}

}  // namespace content
