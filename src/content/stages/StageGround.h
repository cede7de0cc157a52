// The stage's ground: the physical chain tagged "Ground" along the terrain line with walls at
// both ends, and the drawn ground under it (textured earth, the top edge band and its shade),
// cut into chunks so a frame draws only the pieces near the camera.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct StageContext;

/// Height of the walls at both ends of the track, metres.
inline constexpr float kEndWallHeight = 14;

/// Creates "Ground": a chain collider (friction from the stage) tagged "Ground".
engine::GameObject* BuildTerrain(StageContext& stage);
/// Creates the drawn ground along the terrain, its pieces registered with the culler.
void BuildGroundArt(StageContext& stage);

}  // namespace content
