// Everything behind a stage's track, drawn in code: the gradient sky with its sun or planet,
// clouds or stars moved by the camera's OrthoParallax, a far range and near hills placed by
// OrvBackgroundMoving, each group lifted with the camera by its BackdropRig, and snowfall on
// the snowy stage. Layers are laid out around eye, the camera's first position.
#pragma once

#include "engine/core/Math.h"

namespace content {

struct StageContext;

/// Builds the sky, the scrolling layers and the weather of the stage.
void BuildBackdrop(StageContext& stage, engine::Vec2 eye);

}  // namespace content
