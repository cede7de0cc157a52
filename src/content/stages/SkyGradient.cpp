/*
 * Draws the sky as at most two stacked quads that meet at the middle colour, so the gradient's
 * bend falls on vertices. The front band's LowestInView sets how far down they go, while colours
 * are still measured over the full view height.
 */
#include "content/stages/SkyGradient.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace content {

void SkyGradient::DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) {
    engine::Vec2 viewMin, viewMax;
    camera.VisibleWorldRect(viewMin, viewMax);
    const float height = viewMax.y - viewMin.y;
    float floor = viewMin.y;
    if (const RidgeBand* ahead = front.get())
        floor = std::max(floor, ahead->LowestInView(camera) - ahead->overlap);
    // A floor above the view's top becomes the top, which leaves nothing to draw.
    floor = std::min(floor, viewMax.y);
    const auto colourAt = [&](float y) {
        const float t = (viewMax.y - y) / height;  // 0 at the top, 1 at the bottom
        return t < middleAt ? engine::Lerp(top, middle, t / middleAt)
                            : engine::Lerp(middle, horizon, (t - middleAt) / (1 - middleAt));
    };
    const engine::Affine2 m = camera.WorldToScreenMatrix();
    const float left = viewMin.x - 1, right = viewMax.x + 1;
    // When the floor lies above the middle colour's height, split becomes the floor: the upper
    // quad stops early and the lower one is empty and skipped.
    const float split = std::max(floor, viewMax.y - middleAt * height);
    vertices_.clear();
    indices_.clear();
    for (auto [upper, lower] : {std::pair{viewMax.y, split}, std::pair{split, floor}}) {
        if (upper <= lower) continue;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({m.Apply({left, upper}), colourAt(upper), {}});
        vertices_.push_back({m.Apply({right, upper}), colourAt(upper), {}});
        vertices_.push_back({m.Apply({right, lower}), colourAt(lower), {}});
        vertices_.push_back({m.Apply({left, lower}), colourAt(lower), {}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (!indices_.empty()) backend.DrawGeometry(0, vertices_, indices_);
}

}  // namespace content
