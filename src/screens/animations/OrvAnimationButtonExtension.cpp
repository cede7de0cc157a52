/*
 * Scales an element through tweens, in most bounces starting each stage from the completion
 * callback of the one before, and runs the caller's action at a chosen point of that chain. The
 * bobble differs: its two tweens are queued together, and its action goes to the game system to be
 * timed apart from them.
 */
#include "screens/animations/OrvAnimationButtonExtension.h"

#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Ease;
using engine::Vec3;
using Action = OrvAnimationButtonExtension::Action;

// The tween module of the element's engine; without one (a bare test scene) the bounce is
// skipped and its callbacks run at once, so no action is ever lost.
engine::Tween* TweensOf(engine::GameObject* element) {
    return element ? engine::Tween::Of(element->engine()) : nullptr;
}

// Calling an empty std::function throws, so this test is what lets callers leave the action out.
void Run(const Action& action) {
    if (action) action();
}

// One real-time scale step; then runs next.
void Step(engine::Tween& tweens, engine::GameObject* element, Vec3 to, float seconds, Ease ease,
          Action next) {
    tweens.ScaleTo(element, to, seconds)
        .SetEase(ease)
        .SetIgnoreTimeScale(true)
        .SetOnComplete(std::move(next));
}

}  // namespace

void OrvAnimationButtonExtension::AnimationBounceShort(engine::GameObject* button, Action action) {
    engine::Tween* tweens = TweensOf(button);
    if (!tweens) return Run(action);
    // Tweens still on the button from an earlier press are dropped, so that two scalings do not
    // pull at it together.
    tweens->CancelAll(button);
    Step(*tweens, button, {1.3f, 1.3f, 1.3f}, 0.1f, Ease::QuadOut, [tweens, button, action] {
        Step(*tweens, button, {1, 1, 1}, 0.6f, Ease::ElasticOut, {});
        // The way back to 1 has only been started here, so the action runs while the button is
        // still settling.
        Run(action);
    });
}

void OrvAnimationButtonExtension::AnimationBounce(engine::GameObject* button, Action action) {
    engine::Tween* tweens = TweensOf(button);
    if (!tweens) return Run(action);
    Step(*tweens, button, {1.3f, 1.3f, 1.3f}, 0.1f, Ease::QuadOut, [tweens, button, action] {
        Step(*tweens, button, {1, 1, 1}, 0.6f, Ease::ElasticOut, [action] { Run(action); });
    });
}

void OrvAnimationButtonExtension::AnimationBobblePlay(engine::GameObject* button, Action action) {
    if (engine::Tween* tweens = TweensOf(button)) {
        tweens->CancelAll(button);
        Step(*tweens, button, {1.3f, 1.3f, 0}, 0.6f, Ease::ElasticOut, {});
        // Queued at once with a delay instead of chained: the return starts 0.12 s in, while the
        // 0.6 s swell is still running, and ends at about 0.72 s.
        tweens->ScaleTo(button, {1, 1, 0}, 0.6f)
            .SetEase(Ease::ElasticOut)
            .SetIgnoreTimeScale(true)
            .SetDelay(0.12f);
    }
    // Outside the if, so the action is passed on even when there is nothing to animate.
    OrvGameSystem::Instance()->WaittingForAction(std::move(action));
}

void OrvAnimationButtonExtension::DoBounceUpDownIgnoreTimeScale(engine::GameObject* element,
                                                                Action oncomplete) {
    engine::Tween* tweens = TweensOf(element);
    if (!tweens) return Run(oncomplete);
    tweens->CancelAll(element);
    // The height goes to 1.2, dips to 0.95 and settles at 1; 0.05 + 0.15 + 0.95 puts the callback
    // about 1.15 s after the start.
    Step(*tweens, element, {1, 1.2f, 1}, 0.05f, Ease::Linear, [tweens, element, oncomplete] {
        Step(*tweens, element, {1, 0.95f, 1}, 0.15f, Ease::Linear, [tweens, element, oncomplete] {
            Step(*tweens, element, {1, 1, 1}, 0.95f, Ease::ElasticOut,
                 [oncomplete] { Run(oncomplete); });
        });
    });
}

void OrvAnimationButtonExtension::CancelTween(engine::GameObject* button) {
    engine::Tween* tweens = TweensOf(button);
    if (tweens && tweens->IsTweening(button)) tweens->CancelAll(button);
}
