/*
 * Splits the track into 8 m blocks, keeps the lowest ground height of each, and answers a range
 * query by scanning only the blocks it touches.
 */
#include "content/stages/GroundProfile.h"

#include <algorithm>
#include <cmath>

#include "content/TerrainGenerator.h"

namespace content {

GroundProfile::GroundProfile(const std::vector<engine::Vec2>& ground) {
    if (ground.empty()) return;
    start_ = ground.front().x;
    // The extra block holds the last point: ground from 0 to 16 m gives ceil(2) + 1 = 3 blocks,
    // and x = 16 falls in block 2.
    const size_t blocks = static_cast<size_t>(std::ceil((ground.back().x - start_) / kBlock)) + 1;
    lowest_.assign(blocks, 1e9f);
    for (size_t i = 0; i < ground.size(); ++i) {
        // A segment counts in every block it crosses.
        const engine::Vec2 a = ground[i], b = i + 1 < ground.size() ? ground[i + 1] : ground[i];
        const size_t first = static_cast<size_t>((a.x - start_) / kBlock);
        const size_t last = std::min(blocks - 1, static_cast<size_t>((b.x - start_) / kBlock));
        for (size_t k = first; k <= last; ++k) lowest_[k] = std::min({lowest_[k], a.y, b.y});
    }
}

float GroundProfile::LowestBetween(float x0, float x1) const {
    if (lowest_.empty()) return 0;
    const auto block = [this](float x) {
        const float at = std::floor((x - start_) / kBlock);
        // Clamped while still a float, because casting a negative float to size_t is undefined.
        return static_cast<size_t>(std::clamp(at, 0.0f, static_cast<float>(lowest_.size() - 1)));
    };
    float low = 1e9f;
    for (size_t k = block(std::min(x0, x1)); k <= block(std::max(x0, x1)); ++k)
        low = std::min(low, lowest_[k]);
    return low;
}

}  // namespace content
