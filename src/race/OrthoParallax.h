// Scrolling scenery driven by the camera's horizontal velocity: every object of a layer moves
// sideways by that velocity times the layer's factor, so a factor near 1 keeps a layer almost
// fixed on screen (far away) and a factor near 0 leaves it in the world (near). It sits on the
// main camera and also keeps a development read-out of the time taken to reach maxPos metres,
// drawn white in the upper right corner when isAllowShowTime is set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

/// One group of scenery objects sharing a factor.
struct BGLayer {
    /// The layer's objects.
    std::vector<engine::Weak<engine::GameObject>> bgs;
    /// Share of the camera's horizontal velocity the objects take (1 = stuck to the screen).
    float speedOverCam = 0;
};

class OrthoParallax : public engine::Component, public engine::OverlayDrawable {
  public:
    /// The layers moved.
    std::vector<BGLayer> BGLayers;
    /// The camera whose velocity drives the layers.
    engine::Weak<engine::Camera> cam;
    /// Local x (metres) at which the elapsed-time read-out freezes.
    float maxPos = 150;
    /// Draws the read-out.
    bool isAllowShowTime = false;
    /// True once the read-out has frozen (own local x reached maxPos).
    bool isShowTime = false;
    /// The read-out: "Max Time spend : mm:ss".
    std::string msgShow;
    /// Game time (seconds) at which the scene started.
    double timeStart = 0;

    /// "Max Time spend : " and the seconds (rounded up) as minutes and seconds, "{0:00}:{1:00}".
    static std::string FormatElapsed(float seconds);

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    int OverlayOrder() const override;
    bool Visible() const override;
    void DrawOverlay(engine::RenderBackend& backend) override;

  private:
    void MoveLayers(float dx);
    void UpdateReadout();

    float lastCamX_ = 0;
    bool hasLast_ = false;
    engine::Renderer* renderer_ = nullptr;
    std::string drawnText_;
    int drawnSize_ = 0;
    std::shared_ptr<engine::Texture> texture_;
};
