// A state machine of clips on its object (popups: "Open", "Close", "FadeIn", "FadeOut"):
// each state plays one clip; transitions go from a state (or from any state) to another
// when a named trigger is set, or when the state's clip has ended. A trigger stays set until
// a transition uses it or ResetTrigger clears it. Transitions are taken in the animation
// step, at most one per frame, before the clip advances. Enabling the machine enters the
// default state; disabling clears the triggers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ClipPlayback.h"
#include "engine/render/Renderer.h"

namespace engine {

class AnimatorStateMachine : public Component, public Animatable {
  public:
    /// The state entered when the machine is enabled.
    std::string defaultState;
    /// True: clips advance with real time, ignoring the time scale (popups over a pause).
    bool useUnscaledTime = false;
    /// Called with the state's name each time a state is entered.
    std::function<void(const std::string& state)> onStateEnter;

    /// Adds a state that plays clip (the first state added becomes the default if none is set).
    void AddState(const std::string& name, AnimationClip clip);
    /// Goes from state from ("" = any state) to state to when trigger is set.
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger);
    /// Goes from state from to state to when from's clip has ended.
    void AddExitTransition(const std::string& from, const std::string& to);

    /// Sets a trigger; the next animation step may take a transition on it.
    void SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }
    /// Clears a trigger that no transition has used yet.
    void ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }
    /// True while a trigger is set.
    bool IsTriggerSet(const std::string& trigger) const { return triggers_.contains(trigger); }
    /// The current state's name ("" before the first).
    const std::string& currentState() const { return current_; }
    /// True in the named state.
    bool IsInState(const std::string& state) const { return current_ == state; }
    /// True while the current state's clip plays.
    bool isPlaying() const { return playback_.playing(); }
    /// Enters a state at once, playing its clip from the start; false for an unknown state.
    bool Enter(const std::string& state);

    void Animate(const TimeState& time) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;  ///< "" for an exit transition
    };
    bool TakeTriggeredTransition();

    std::map<std::string, AnimationClip> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::string current_;
    ClipPlayback playback_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
