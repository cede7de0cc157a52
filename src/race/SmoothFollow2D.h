// The race camera man, on the main camera: holds the followed car body at a fixed point of
// the screen (30 % across, half way up) and zooms out as the car speeds up, back in as it
// slows or reverses. The stage set-up hands it the car with SetCameraPosition; until then it
// leaves the camera where the scene put it. A kick (the nitro firing) throws the view back
// and wide for a moment, so the car surges ahead on the screen and the camera catches up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class Rigidbody2D;
}  // namespace engine

class SmoothFollow2D : public engine::Component {
  public:
    /// The followed car body.
    engine::Weak<engine::GameObject> target;
    /// The target's physics body; its horizontal velocity drives the zoom.
    engine::Weak<engine::Rigidbody2D> carRigid;
    /// Where the target sits on screen, viewport units (0..1 from the lower left).
    engine::Vec2 position{0.3f, 0.5f};
    /// Horizontal shift of that point caused by the zoom, viewport units.
    float xAddingPosition = 0;
    /// The camera moved and its object.
    engine::Weak<engine::Camera> _cam;
    engine::Weak<engine::GameObject> _trans;
    /// Orthographic size (metres) when following began.
    float currentCamSize = 0;
    /// Zoom target of this frame, metres.
    float targetCamSize = 0;
    /// Limits of the orthographic size, metres.
    float minZooming = 9;
    float maxZooming = 15;
    /// Size added per metre per second of horizontal speed.
    float zoomingDelta = 0.5f;
    /// Rate of approach to the zoom target, per second.
    float zoomSpeed = 1.5f;
    /// Smoothing state of the follow (the follow is immediate, so it stays 0).
    engine::Vec3 velocity;

    /// Metres the view falls behind the car at the height of a kick.
    float kickDistance = 1.6f;
    /// Metres a kick widens the view by; the zoom brings it back at zoomSpeed.
    float kickZoom = 0.9f;
    /// Seconds a kick takes to settle.
    float kickSeconds = 0.55f;

    /// Starts following target: records it, the camera, its current size and the body.
    void SetCameraPosition(engine::GameObject* target);
    /// Throws the view back and wide for kickSeconds (the nitro fires).
    void Kick();
    /// How far behind the car a kick holds the view at age seconds after it, metres: a fast
    /// fall back over the first fifth, then an ease back to 0 at kickSeconds.
    float KickOffset(float age) const;
    /// The follow component of the main camera (the renderer's; without a renderer the
    /// first active camera), or null.
    static SmoothFollow2D* OfMainCamera(engine::Engine& engine);

    void LateUpdate() override;

  private:
    void Zoom(engine::Camera& camera, float deltaTime);
    void Follow(engine::Camera& camera, engine::GameObject& followed);

    float kickAge_ = -1;  // seconds since the last kick; below 0 none runs
};
