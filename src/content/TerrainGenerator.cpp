/*
 * Adds up four sine waves with seeded phases, scales the sum by a height that grows along the
 * track and by an envelope that flattens both ends, then limits the slopes and shifts the line so
 * the start lies at zero. The shift comes last because it moves all points equally and so leaves
 * the slopes as they are. HeightAt and SlopeAt read the finished line.
 */
#include "content/TerrainGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/SeededRandom.h"
#include "engine/core/FloatMath.h"

namespace content {

namespace {

struct Octave {
    double wavelength;
    double weight;
    double phase;
};

// A braced list is evaluated left to right, so the phases are drawn in a fixed order. Swapping
// rows or adding a draw changes the ground for every seed.
std::vector<Octave> MakeOctaves(const TerrainParams& p, SeededRandom& rng) {
    const double twoPi = 2.0 * engine::kPi;
    const double detail = std::clamp(static_cast<double>(p.detail), 0.0, 1.0);
    return {
        {p.wavelength * 2.7, 0.55, rng.Next01() * twoPi},
        {p.wavelength, 1.0, rng.Next01() * twoPi},
        {p.wavelength * 0.43, 0.45 * (0.4 + detail), rng.Next01() * twoPi},
        {p.wavelength * 0.17, 0.25 * detail, rng.Next01() * twoPi},
    };
}

// 0 on the flat start, rising smoothly to 1 over the next stretch, back to 0 at the finish.
double Envelope(double x, const TerrainParams& p) {
    // With the defaults the envelope is 0 up to x = 40, 0.5 at 75 and 1 from 110 on, until the
    // finish is 70 metres away. Past the finish the second factor clamps to 0.
    const double ramp = std::max(1.0, static_cast<double>(p.wavelength));
    auto smooth = [](double t) {
        t = std::clamp(t, 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    return smooth((x - p.startFlat) / ramp) * smooth((p.length - x) / ramp);
}

void LimitSlopes(std::vector<engine::Vec2>& pts, float maxSlopeDegrees) {
    // The clamp stays clear of 90 degrees, where the tangent blows up. At 34 degrees a 2 metre
    // step may rise about 1.35 metres.
    const float maxRise = engine::Tan(std::clamp(maxSlopeDegrees, 1.0f, 80.0f) * engine::kDegToRad);
    // Two sweeps pull every segment within the limit while moving points as little as possible.
    for (size_t i = 1; i < pts.size(); ++i) {
        const float run = pts[i].x - pts[i - 1].x;
        pts[i].y = std::clamp(pts[i].y, pts[i - 1].y - maxRise * run, pts[i - 1].y + maxRise * run);
    }
    // Each point is fitted to its already settled right neighbour, so this sweep leaves the whole
    // line within the limit.
    for (size_t i = pts.size() - 1; i-- > 0;) {
        const float run = pts[i + 1].x - pts[i].x;
        pts[i].y = std::clamp(pts[i].y, pts[i + 1].y - maxRise * run, pts[i + 1].y + maxRise * run);
    }
}

}  // namespace

std::vector<engine::Vec2> GenerateTerrain(const TerrainParams& p) {
    SeededRandom rng(p.seed);
    const auto octaves = MakeOctaves(p, rng);
    double weightSum = 0;
    for (const auto& o : octaves) weightSum += o.weight;

    // The lower bound also guarantees that the loop ends when step is zero or negative.
    const float step = std::max(0.25f, p.step);
    std::vector<engine::Vec2> pts;
    for (double x = -p.leadIn; x <= p.length + p.runOut + 1e-6; x += step) {
        const double progress = std::clamp(x / std::max(1.0f, p.length), 0.0, 1.0);
        const double amplitude = p.amplitude + p.amplitudeGrowth * progress;
        double h = 0;
        for (const auto& o : octaves)
            h += o.weight * engine::Sin(2 * engine::kPi * x / o.wavelength + o.phase);
        // Dividing by the weight sum keeps the height within plus or minus amplitude, whatever the
        // detail share adds.
        h = h / weightSum * amplitude * Envelope(x, p);
        pts.push_back({static_cast<float>(x), static_cast<float>(h)});
    }
    LimitSlopes(pts, p.maxSlopeDegrees);
    // Keep the start exactly at height 0 so the car is placed on the ground.
    const float base = HeightAt(pts, 0);
    for (auto& pt : pts) pt.y -= base;
    return pts;
}

float HeightAt(const std::vector<engine::Vec2>& pts, float x) {
    if (pts.empty()) return 0;
    if (x <= pts.front().x) return pts.front().y;
    if (x >= pts.back().x) return pts.back().y;
    // Needs points sorted by x. The early returns leave x strictly inside the line, so a previous
    // point exists and a.x < x <= b.x rules out a division by zero.
    auto it = std::lower_bound(pts.begin(), pts.end(), x,
                               [](const engine::Vec2& p, float v) { return p.x < v; });
    const engine::Vec2 b = *it;
    const engine::Vec2 a = *(it - 1);
    const float t = (x - a.x) / (b.x - a.x);
    return a.y + (b.y - a.y) * t;
}

// Measures across one metre centred on x, so a corner between two segments gives a blend of both
// slopes.
float SlopeAt(const std::vector<engine::Vec2>& pts, float x) {
    const float dx = 0.5f;
    return engine::Atan2(HeightAt(pts, x + dx) - HeightAt(pts, x - dx), 2 * dx) * engine::kRadToDeg;
}

}  // namespace content
