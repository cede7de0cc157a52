// A full-screen overlay (the loading picture on a canvas of its own) that is kept over the scene
// that follows the loading scene, fades out there, and goes when its fade-out animation ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ClipPlayer;
}

class OrvFadeLoading : public engine::Component {
  public:
    /// The name of the overlay's fade-out clip.
    static constexpr const char* kFadeOut = "FadeOut";
    /// The overlay's animation (set in the template); its fade-out ends in OnFadeOutComplete.
    engine::Weak<engine::ClipPlayer> anim;

    /// Keeps the overlay (a root object) over the next scene and starts its fade-out.
    void FadeOut();
    /// Removes the overlay.
    void OnFadeOutComplete();

    void Awake() override;
};
