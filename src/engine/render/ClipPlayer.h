// Plays named clips on its object (banners, buttons, alerts): Play(name) starts a clip from
// its beginning, a clip that does not loop stops at its last pose and reports its end through
// onClipEnd. Clips advance in the animation step with game time, or with real time when
// useUnscaledTime is set (they then play while the game is paused). A player whose object
// is inactive does not advance; deactivating it stops the clip where it is.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/ClipPlayback.h"
#include "engine/render/Renderer.h"

namespace engine {

class ClipPlayer : public Component, public Animatable {
  public:
    /// True: clips advance with real time, ignoring the time scale.
    bool useUnscaledTime = false;
    /// A clip started each time the player becomes enabled ("" for none).
    std::string playOnEnable;
    /// Called with the clip's name when a clip that does not loop reaches its end.
    std::function<void(const std::string& clip)> onClipEnd;

    /// Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    /// True when a clip of that name exists.
    bool HasClip(const std::string& name) const { return clips_.contains(name); }
    /// Starts a clip from its beginning (its first pose is applied at once); false and a log
    /// line for an unknown name.
    bool Play(const std::string& name);
    /// True while the clip of that name plays.
    bool IsPlaying(const std::string& name) const;
    /// True while any clip plays.
    bool isPlaying() const { return playback_.playing(); }
    /// The name of the clip playing or last played ("" for none).
    std::string currentClip() const;
    /// Stops the playing clip at its current pose, without the end callback.
    void Stop() { playback_.Stop(); }

    void Animate(const TimeState& time) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::map<std::string, AnimationClip> clips_;
    ClipPlayback playback_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
