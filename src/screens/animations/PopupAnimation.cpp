/*
 * Looks up the animators of the panel and its backdrop on waking, then fires their triggers as the
 * screen comes and goes. Awake switches off the effects whose objects or animators are absent, and
 * the later methods go by those flags. Removal ends either in a routine that waits and destroys
 * the object, or in hiding it at once.
 */
#include "screens/animations/PopupAnimation.h"

#include "engine/core/Engine.h"
#include "engine/render/AnimatorStateMachine.h"

void PopupAnimation::Awake() {
    if (engine::GameObject* content = WindowContent.get())
        PopupAnimator = content->GetComponent<engine::AnimatorStateMachine>();
    if (engine::GameObject* backdrop = BlackLayImage.get())
        BlackLayFadeAnimator = backdrop->GetComponent<engine::AnimatorStateMachine>();
    if (!BlackLayImage || !BlackLayFadeAnimator) UseBackgroundFadeEffect = false;
    // Only the animations are given up here; DestroyOnRemove still decides what becomes of the
    // screen.
    if (!PopupAnimator || !WindowContent) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::OnWindowAdded() {
    Invoke(&PopupAnimation::ShowStartAnimation, 0);
}

void PopupAnimation::ShowStartAnimation() {
    if (!AnimateOnLoad || !WindowContent) return;
    if (auto* animator = PopupAnimator.get()) animator->SetTrigger("Open");
    if (auto* fade = BlackLayFadeAnimator.get(); fade && UseBackgroundFadeEffect)
        fade->SetTrigger("FadeIn");
}

void PopupAnimation::OnWindowRemove() {
    if (AnimateOnDestroy && WindowContent) {
        if (auto* animator = PopupAnimator.get()) animator->SetTrigger("Close");
        if (auto* fade = BlackLayFadeAnimator.get(); fade && UseBackgroundFadeEffect)
            fade->SetTrigger("FadeOut");
    }
    if (DestroyOnRemove) {
        // The wait is the same whether or not a closing animation was started above.
        StartRoutine(RemoveAfterClosing());
    } else {
        gameObject()->SetActive(false);
    }
}

engine::Routine PopupAnimation::RemoveAfterClosing() {
    // Real time: the closing animation plays on real time, and a popup closed while the race
    // clock stands still (the win screen) must still go instead of blocking touches unseen.
    co_await engine::WaitForSecondsRealtime{0.2};
    OnRemoveTransitionComplete();
}

void PopupAnimation::OnRemoveTransitionComplete() {
    engine().Destroy(gameObject());
}
