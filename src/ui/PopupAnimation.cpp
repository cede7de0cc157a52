/*
 * Plays a popup's opening and closing animations through triggers on two state machines, one on
 * the content and one on the backdrop. Awake finds them and switches off the effects that lack
 * their parts, so it has to run before a window is added or removed.
 */
#include "ui/PopupAnimation.h"

#include "engine/core/Engine.h"
#include "engine/render/AnimatorStateMachine.h"

void PopupAnimation::Awake() {
    if (engine::GameObject* content = WindowContent.get())
        PopupAnimator = content->GetComponent<engine::AnimatorStateMachine>();
    if (engine::GameObject* backdrop = BlackLayImage.get())
        BlackLayFadeAnimator = backdrop->GetComponent<engine::AnimatorStateMachine>();
    if (!BlackLayImage || !BlackLayFadeAnimator) UseBackgroundFadeEffect = false;
    if (!PopupAnimator || !WindowContent) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::OnWindowAdded() { Invoke(&PopupAnimation::ShowStartAnimation, 0); }

void PopupAnimation::ShowStartAnimation() {
    if (!AnimateOnLoad || !WindowContent) return;
    if (auto* animator = PopupAnimator.get()) animator->SetTrigger("Open");
    if (auto* fade = BlackLayFadeAnimator.get(); fade && UseBackgroundFadeEffect) fade->SetTrigger("FadeIn");
}

void PopupAnimation::OnWindowRemove() {
    if (AnimateOnDestroy && WindowContent) {
        if (auto* animator = PopupAnimator.get()) animator->SetTrigger("Close");
        if (auto* fade = BlackLayFadeAnimator.get(); fade && UseBackgroundFadeEffect)
            fade->SetTrigger("FadeOut");
    }
    // Outside the animation check on purpose: a popup that plays nothing must still go away. The
    // 0.2 s gives the Close and FadeOut triggers time to show before the object is destroyed; the
    // other branch hides it at once.
    if (DestroyOnRemove) {
        Invoke(&PopupAnimation::OnRemoveTransitionComplete, 0.2f);
    } else {
        gameObject()->SetActive(false);
    }
}

void PopupAnimation::OnRemoveTransitionComplete() { engine().Destroy(gameObject()); }
