/*
 * Runs a clip-driven state machine: Enter makes a state current and starts its clip, and Animate
 * decides each step whether to move on. States sit in a map and transitions in a list searched in
 * the order they were added, so the earliest match wins. An empty string as trigger marks an exit
 * transition, which is considered only in the step where the clip ends.
 */
#include "engine/render/AnimatorStateMachine.h"

#include "engine/core/Engine.h"
#include "platform/log.h"

namespace engine {

void AnimatorStateMachine::AddState(const std::string& name, AnimationClip clip) {
    clip.name = name;
    // Playback keeps a pointer to the clip inside this map; std::map does not move its entries, so
    // adding states leaves that pointer valid.
    states_.insert_or_assign(name, std::move(clip));
    if (defaultState.empty()) defaultState = name;
}

void AnimatorStateMachine::AddTransition(const std::string& from, const std::string& to,
                                         const std::string& trigger) {
    transitions_.push_back({from, to, trigger});
}

void AnimatorStateMachine::AddExitTransition(const std::string& from, const std::string& to) {
    transitions_.push_back({from, to, ""});
}

bool AnimatorStateMachine::Enter(const std::string& state) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        platform::Log::Debug("Animator: no state \"" + state + "\" on " + gameObject()->name);
        return false;
    }
    current_ = state;
    playback_.Start(&it->second, *gameObject());
    if (onStateEnter) onStateEnter(state);
    return true;
}

bool AnimatorStateMachine::TakeTriggeredTransition() {
    for (const Transition& t : transitions_) {
        if (t.trigger.empty() || !triggers_.contains(t.trigger)) continue;
        if (!t.from.empty() && t.from != current_) continue;
        // Cleared before Enter, so an onStateEnter callback can set the same trigger again and
        // have it kept for a later step.
        triggers_.erase(t.trigger);
        Enter(t.to);
        return true;
    }
    return false;
}

void AnimatorStateMachine::Animate(const TimeState& time) {
    // States added after the machine was enabled: enter the default one now.
    if (current_.empty() && states_.contains(defaultState)) Enter(defaultState);
    // A state entered here shows its first pose for this step; its clip first advances in the next
    // one.
    if (TakeTriggeredTransition()) return;
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Advance returns true once per run of a clip that does not loop, so a looping state leaves
    // only by a trigger or a direct Enter.
    if (!playback_.Advance(dt, *gameObject())) return;
    for (const Transition& t : transitions_) {
        if (t.trigger.empty() && t.from == current_) {
            Enter(t.to);
            return;
        }
    }
}

void AnimatorStateMachine::OnEnable() {
    renderer_ = Renderer::Of(engine());
    if (renderer_) renderer_->Register(static_cast<Animatable*>(this));
    if (!defaultState.empty() && states_.contains(defaultState)) Enter(defaultState);
}

void AnimatorStateMachine::OnDisable() {
    if (renderer_) renderer_->Unregister(static_cast<Animatable*>(this));
    renderer_ = nullptr;
    triggers_.clear();
}

// Without a renderer (a bare engine in a test) the machine steps itself after Update.
void AnimatorStateMachine::LateUpdate() {
    if (!renderer_) Animate(engine().time());
}

}  // namespace engine
