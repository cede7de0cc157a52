// The player's rank on the stage, on a line of the lost and win screens under their rows
// ("lblRunRank", hidden while no rank is known).
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace content {

/// Height of the rank line from the top of the result panels: under the result rows.
inline constexpr float kRunRankY = -339;

/// Adds the rank line to panel, centred at at from its top, width wide.
void MakeRunRankLine(engine::GameObject* panel, engine::Vec2 at, float width);

}  // namespace content
