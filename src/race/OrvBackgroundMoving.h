// Backgrounds placed against a target (the camera) with a lag of their own: each frame the
// camera moves sideways, a background's offset from the target grows by that movement times
// its factor. A factor of 0 keeps a background locked to the target; -1 leaves it fixed in
// the world while the target moves with the camera; in between it drifts behind, far away.
// Positions are the backgrounds' local positions; pivotBG, their parent, is put at local
// x 0 so that local x is the world's x. Heights and depths stay as placed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class OrvBackgroundMoving : public engine::Component {
  public:
    /// The camera whose horizontal velocity drives the offsets.
    engine::Weak<engine::Camera> cam;
    /// The backgrounds.
    std::vector<engine::Weak<engine::GameObject>> bg;
    /// One factor per background (missing entries count as 0).
    std::vector<float> speedOverCam;
    /// What the backgrounds are placed against.
    engine::Weak<engine::GameObject> target;
    /// The backgrounds' parent; its local x is set to 0 at start.
    engine::Weak<engine::GameObject> pivotBG;
    /// Each background's kept position, metres.
    std::vector<engine::Vec3> currentPos;
    /// Each background's accumulated offset from the target, metres.
    std::vector<float> xDis;

    void Start() override;
    void LateUpdate() override;

  private:
    void Shift(float vx, float dt);

    float lastCamX_ = 0;
    bool hasLast_ = false;
};
