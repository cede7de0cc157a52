// The bounces that give the game's buttons their feel. Each bounce scales the pressed element
// on real time (so it also plays while the game is paused) and runs the button's action at a
// fixed moment of the bounce. A missing action is allowed.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

class OrvAnimationButtonExtension {
  public:
    using Action = std::function<void()>;

    /// Cancels the element's tweens; up to 1.3 in 0.1 s, back to 1 in 0.6 s; the action runs
    /// when the first step ends (about 0.1 s after the press).
    static void AnimationBounceShort(engine::GameObject* button, Action action);
    /// Up to 1.3 in 0.1 s, back to 1 in 0.6 s; the action runs at the end (about 0.7 s).
    static void AnimationBounce(engine::GameObject* button, Action action);
    /// A springy bobble; the action runs 0.35 s of real time after the press.
    static void AnimationBobblePlay(engine::GameObject* button, Action action);
    /// The coin counter's squash: up, down, settle; the callback runs after the third step.
    static void DoBounceUpDownIgnoreTimeScale(engine::GameObject* element, Action oncomplete);
    /// Cancels the element's tweens if it has any.
    static void CancelTween(engine::GameObject* button);
};
