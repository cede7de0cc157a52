/*
 * Draws a scenery band as a strip of quads hanging from a ridge line, leaving out what is beyond
 * the view or hidden. CoveredBelow sets the strip's bottom from the ground and from the band in
 * front, by way of that band's LowestInView, and ColourAt shades the corners by height. The
 * buffers are members refilled on every draw; FlushEdge adds the smoothing fringe to the same
 * ones, so a single DrawGeometry call takes it all. The ridge points must be sorted by x, since
 * both searches are binary.
 */
#include "content/stages/RidgeBand.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/EdgeFringe.h"

namespace content {

// With the default heights, y = -10 gives (0 + 10) / 40 = 0.25, a quarter of the way to lowColour.
// Equal heights give topColour instead of a division by zero.
engine::Color RidgeBand::ColourAt(float y) const {
    const float span = topY - lowY;
    return engine::Lerp(topColour, lowColour, span != 0 ? (topY - y) / span : 0);
}

float RidgeBand::LowestInView(const engine::Camera& camera) const {
    engine::Vec2 viewMin, viewMax;
    camera.VisibleWorldRect(viewMin, viewMax);
    const engine::Vec2 shift = transform().position().xy();
    const float x0 = viewMin.x - shift.x, x1 = viewMax.x - shift.x;
    auto it = std::lower_bound(ridge.begin(), ridge.end(), x0,
                               [](engine::Vec2 p, float x) { return p.x < x; });
    // Steps back to the point left of the view, since the stretch starting there runs into view. A
    // straight stretch is never lower than both its ends, so looking at the points is enough.
    if (it != ridge.begin()) --it;
    float lowest = 1e9f;
    for (; it != ridge.end(); ++it) {
        lowest = std::min(lowest, it->y);
        if (it->x > x1) break;
    }
    // Only an empty ridge leaves the start value; the -1e9 then loses every std::max in the
    // callers.
    return lowest >= 1e9f ? -1e9f : lowest + shift.y;
}

float RidgeBand::CoveredBelow(const engine::Camera& camera) const {
    engine::Vec2 viewMin, viewMax;
    camera.VisibleWorldRect(viewMin, viewMax);
    float covered = std::max(viewMin.y - 1, transform().position().y + bottomY);
    if (ground) covered = std::max(covered, ground->LowestBetween(viewMin.x, viewMax.x) - overlap);
    if (const RidgeBand* ahead = front.get())
        covered = std::max(covered, ahead->LowestInView(camera) - overlap);
    return covered;
}

void RidgeBand::DrawWorld(const engine::Camera& camera, engine::RenderBackend& backend) {
    if (ridge.size() < 2) return;
    engine::Vec2 viewMin, viewMax;
    camera.VisibleWorldRect(viewMin, viewMax);
    // The band's object moves but is neither turned nor scaled: world = local + shift.
    const engine::Vec2 shift = transform().position().xy();
    const float bottom = CoveredBelow(camera) - shift.y;
    const float x0 = viewMin.x - shift.x, x1 = viewMax.x - shift.x;
    auto first = std::lower_bound(ridge.begin(), ridge.end(), x0,
                                  [](engine::Vec2 p, float x) { return p.x < x; });
    size_t i = static_cast<size_t>(std::max<ptrdiff_t>(0, first - ridge.begin() - 1));
    const engine::Affine2 m = LocalToScreen(camera);
    vertices_.clear();
    indices_.clear();
    edge_.clear();
    edgeColours_.clear();
    smoothEdges_ = backend.smoothEdges;
    for (; i + 1 < ridge.size() && ridge[i].x <= x1; ++i) {
        if (ridge[i].y <= bottom && ridge[i + 1].y <= bottom) continue;  // this stretch is covered
        // A ridge point under the bottom is covered anyway: lifting it hides nothing.
        const engine::Vec2 a{ridge[i].x, std::max(ridge[i].y, bottom)},
            b{ridge[i + 1].x, std::max(ridge[i + 1].y, bottom)};
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({m.Apply(a), ColourAt(a.y), {}});
        vertices_.push_back({m.Apply(b), ColourAt(b.y), {}});
        vertices_.push_back({m.Apply({b.x, bottom}), ColourAt(bottom), {}});
        vertices_.push_back({m.Apply({a.x, bottom}), ColourAt(bottom), {}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        // A start that differs from the last edge point means a covered stretch was skipped. The
        // run so far is flushed and a new one begun, or the fringe would bridge the gap.
        if (edge_.empty() || !(edge_.back() == vertices_[base].position)) {
            if (!edge_.empty()) FlushEdge();
            edge_.push_back(vertices_[base].position);
            edgeColours_.push_back(vertices_[base].color);
        }
        edge_.push_back(vertices_[base + 1].position);
        edgeColours_.push_back(vertices_[base + 1].color);
    }
    FlushEdge();
    if (!indices_.empty()) backend.DrawGeometry(0, vertices_, indices_);
}

// The ridge line's smooth edge against the sky, walked left to right: the sky is on the left
// hand in screen space.
void RidgeBand::FlushEdge() {
    if (smoothEdges_) engine::AppendEdgeFringe(edge_, edgeColours_, false, -1, vertices_, indices_);
    edge_.clear();
    edgeColours_.clear();
}

}  // namespace content
