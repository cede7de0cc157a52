#include "app/GroundAhead.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace app {

namespace {

constexpr float kProbeTop = 1000;    // height the ground is looked for from, metres
constexpr float kProbeDepth = 2000;  // metres the look goes down
constexpr float kFlightStep = 0.5f;  // metres between two points of a flight's path
constexpr int kFlightMetres = 80;    // metres of flight followed at the most
constexpr float kFarthest = 1e6f;    // metres from the origin beyond which nothing is looked up
constexpr float kLeaves = 0.05f;     // metres above the ground that count as having left it
// In the first half metre off the ground a thrown car at speed v drops 0.25 g (1 + rise²) / v²
// below its slope; 0.95 of it, to stay clear of rounding.
constexpr float kFirstDrop = 0.25f * 0.95f;

const float kUnknown = std::numeric_limits<float>::quiet_NaN();
constexpr float kNoGround = -std::numeric_limits<float>::infinity();

}  // namespace

void GroundAhead::Reset() {
    heights_.clear();
    first_ = 0;
    filledFrom_ = filledTo_ = 0;
}

const float* GroundAhead::Heights(engine::PhysicsWorld& world, int from, int count) {
    if (heights_.empty()) first_ = from;
    if (from < first_) {
        const auto added = static_cast<size_t>(first_ - from);
        heights_.insert(heights_.begin(), added, kUnknown);
        first_ = from;
        filledFrom_ += added;
        filledTo_ += added;
    }
    const auto begin = static_cast<size_t>(from - first_);
    const size_t end = begin + static_cast<size_t>(count);
    if (begin >= filledFrom_ && end <= filledTo_) return heights_.data() + begin;
    if (end > heights_.size()) heights_.resize(end, kUnknown);
    engine::QueryFilter2D ground;
    ground.tag = "Ground";
    for (size_t i = begin; i < end; ++i) {
        float& known = heights_[i];
        if (!std::isnan(known)) continue;
        const auto x = static_cast<float>(first_ + static_cast<int>(i));
        const auto hit = world.CircleCast({x, kProbeTop}, 0.05f, {0, -1}, kProbeDepth, ground);
        known = hit ? hit->point.y : kNoGround;
    }
    if (begin <= filledTo_ && end >= filledFrom_) {
        filledFrom_ = std::min(filledFrom_, begin);
        filledTo_ = std::max(filledTo_, end);
    } else {
        filledFrom_ = begin;
        filledTo_ = end;
    }
    return heights_.data() + begin;
}

bool GroundAhead::HeightAt(engine::PhysicsWorld& world, float x, float& height) {
    if (!(std::fabs(x) < kFarthest)) return false;  // a car thrown out of the world, or NaN
    const auto metre = static_cast<int>(std::floor(x));
    const float* h = Heights(world, metre, 2);
    if (h[0] == kNoGround || h[1] == kNoGround) return false;
    height = h[0] + (h[1] - h[0]) * (x - static_cast<float>(metre));
    return true;
}

bool GroundAhead::FliesHigherThan(engine::PhysicsWorld& world, float x, float speed, float reach,
                                  float height) {
    const float gravity = -world.gravity().y;
    float start = 0;
    if (gravity <= 0 || !(speed > 0) || !(reach > 0 && reach < kFarthest) ||
        !HeightAt(world, x, start))
        return false;
    // Every height a look can reach: the metres within reach, and a longest flight past them.
    const auto base = static_cast<int>(std::floor(x));
    const int count = static_cast<int>(std::ceil(reach)) + kFlightMetres + 3;
    const float* h = Heights(world, base, count);
    for (int i = 1; static_cast<float>(base + i) < x + reach; ++i) {
        if (h[i] == kNoGround) break;
        const float squared = speed * speed - 2 * gravity * (h[i] - start);
        if (squared <= 0) break;  // a climb it will not coast up
        // The car leaves the ground at i only where the ground bends down by more than a thrown
        // car drops in the first half metre (kept 5 % clear of the edge: there the flight is
        // followed, so float rounding never decides).
        const float rise = h[i] - h[i - 1];
        const float bend = rise - (h[i + 1] - h[i]);
        if (bend * squared <= kFirstDrop * gravity * (1 + rise * rise)) continue;
        if (FlightFrom(h, i, count, std::sqrt(squared), gravity, height) > height) return true;
    }
    return false;
}

float GroundAhead::FlightFrom(const float* h, int i, int count, float speed, float gravity,
                              float enough) {
    const float behind = h[i - 1], here = h[i];
    if (behind == kNoGround) return 0;
    // The car leaves the metre along the slope it came up on.
    const float rise = here - behind;
    const float length = std::sqrt(1 + rise * rise);
    const float vx = speed / length;
    const float vy = speed * rise / length;
    float highest = 0;
    for (int step = 1; step <= kFlightMetres * 2; ++step) {
        const float d = kFlightStep * static_cast<float>(step);
        const float t = d / vx;
        const float y = here + vy * t - 0.5f * gravity * t * t;
        // The ground under the path, between the whole metres around it.
        const int under = i + step / 2;
        if (under + 1 >= count || h[under] == kNoGround || h[under + 1] == kNoGround) break;
        const float ground =
            step % 2 == 0 ? h[under] : h[under] + (h[under + 1] - h[under]) * kFlightStep;
        if (y <= ground) break;
        highest = std::max(highest, y - ground);
        if (highest > enough) break;
    }
    return highest > kLeaves ? highest : 0;
}

}  // namespace app
