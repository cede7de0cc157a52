// Builds a stage's ground line from a seed and a few parameters: rolling hills that grow
// taller along the stage, a flat start and a flat finish, and no slope steeper than a car can
// climb. The same seed and parameters always give the same points, on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "race/StageDefaults.h"

namespace content {

struct TerrainParams {
    uint32_t seed = 1;  ///< picks the hills' phases and the detail noise
    float length =
        kDefaultLevelLength;  ///< metres of track after the start (the finish is at this distance)
    float startFlat = 40;     ///< metres of flat ground around the start
    float step = 2;           ///< metres between two points
    float amplitude = 3;      ///< hill height (metres) at the start
    float amplitudeGrowth = 9;   ///< extra hill height (metres) reached at the finish
    float wavelength = 70;       ///< metres between two main hill tops
    float detail = 0.35f;        ///< share of small bumps on top of the main hills (0..1)
    float maxSlopeDegrees = 34;  ///< no segment is steeper than this
    float runOut = 120;          ///< metres of flat ground after the finish
    float leadIn = 60;           ///< metres of flat ground behind the start
    bool operator==(const TerrainParams&) const = default;
};

/// The ground line, left to right, in metres; x = 0 is the start, y = 0 the start's height.
std::vector<engine::Vec2> GenerateTerrain(const TerrainParams& params);

/// The ground height at x on a line from GenerateTerrain (linear between points).
float HeightAt(const std::vector<engine::Vec2>& points, float x);

/// The ground's slope angle at x in degrees (positive uphill to the right).
float SlopeAt(const std::vector<engine::Vec2>& points, float x);

}  // namespace content
