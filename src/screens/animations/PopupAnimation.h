// Plays a screen's opening and closing animations when the screen stack adds or removes it,
// with an optional fading dark backdrop, and destroys (or hides) the screen once it has had
// 0.2 s to close.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class AnimatorStateMachine;
}

class PopupAnimation : public engine::Component {
  public:
    bool AnimateOnLoad = true;                       ///< play "Open" when the screen is added
    bool AnimateOnDestroy = true;                    ///< play "Close" when the screen is removed
    bool DestroyOnRemove = true;                     ///< destroy after removal (false: only hide)
    bool UseBackgroundFadeEffect = true;             ///< also fade the dark backdrop
    engine::Weak<engine::GameObject> BlackLayImage;  ///< the dark backdrop
    engine::Weak<engine::GameObject> WindowContent;  ///< the panel that opens and closes
    engine::Weak<engine::AnimatorStateMachine> PopupAnimator;         ///< from WindowContent
    engine::Weak<engine::AnimatorStateMachine> BlackLayFadeAnimator;  ///< from BlackLayImage

    /// The stack spawned the screen: the opening plays on the next frame.
    void OnWindowAdded();
    /// Fires "Open" (and "FadeIn").
    void ShowStartAnimation();
    /// The stack removed the screen: "Close" (and "FadeOut"), then removal.
    void OnWindowRemove();
    /// Destroys the screen once its closing animation has played.
    void OnRemoveTransitionComplete();

    void Awake() override;

  private:
    engine::Routine RemoveAfterClosing();
};
