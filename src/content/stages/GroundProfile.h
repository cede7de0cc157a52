// The lowest ground within a stretch of the track, answered quickly from the lowest point of
// each few metres: scenery behind the track stops just under the ground the camera can see.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace content {

class GroundProfile {
  public:
    /// A profile of the ground line (left to right, metres).
    explicit GroundProfile(const std::vector<engine::Vec2>& ground);

    /// The lowest ground height (metres) from x0 to x1; the end heights hold beyond the ends.
    float LowestBetween(float x0, float x1) const;

  private:
    static constexpr float kBlock = 8;  ///< metres per kept minimum
    float start_ = 0;
    std::vector<float> lowest_;  ///< per block
};

}  // namespace content
