// Plays one clip on one object: the playing clip, its time, and the step that samples it.
// Shared by ClipPlayer and AnimatorStateMachine.
#pragma once

#include "engine/render/AnimationClip.h"

namespace engine {

class ClipPlayback {
  public:
    /// Starts clip from its beginning on root and samples its first pose.
    void Start(const AnimationClip* clip, GameObject& root);
    /// Advances by seconds; true when a clip that does not loop reached its end in this step.
    bool Advance(float seconds, GameObject& root);
    /// Stops where it is.
    void Stop() { playing_ = false; }
    /// True while a clip plays.
    bool playing() const { return playing_; }
    /// The clip last started, or null.
    const AnimationClip* clip() const { return clip_; }
    /// Seconds since the clip started (wrapped for loops).
    float time() const { return time_; }

  private:
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
