// One layer of the sandbox's scenery behind the track (sky, mountains, hills, clouds): it
// follows the camera by a share of the camera's movement and zoom, so far layers seem to
// move slowly and near ones faster. Layers are placed as seen from the camera's first
// position. A drifting layer (a cloud) also slides on its own and wraps round.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace content {

class SandboxParallax : public engine::Component {
public:
    /// The camera followed.
    engine::Weak<engine::Camera> camera;
    /// Share of the camera's movement the layer takes: 1 sticks to the screen, 0 to the world.
    float follow = 0.9f;
    /// The camera's orthographic size at which the layer has its authored scale, metres.
    float baseSize = 5.5f;
    /// Sideways slide of its own, metres per second (clouds).
    float drift = 0;
    /// Width of the band the layer wraps round in, metres (0 for none).
    float wrapWidth = 0;
    /// True: the object is scaled so that its square from (-1, -1) to (1, 1) covers the
    /// camera's whole view (the sky).
    bool coverView = false;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(engine::Camera& camera);

    engine::Vec2 cameraStart_;
    engine::Vec2 offset_;  ///< the layer's position relative to the camera's first position
    engine::Vec3 scale_{1, 1, 1};
    float drifted_ = 0;
    bool placed_ = false;
};

}  // namespace content
