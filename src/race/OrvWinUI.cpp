/*
 * Drives an alert through its two clips: it opens, waits for a tap, plays the closing clip and
 * switches itself off. The end of each clip moves it on, reported through onClipEnd, and the
 * button accepts taps only between the opening clip's end and the first tap.
 */
#include "race/OrvWinUI.h"

#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/sound/AudioManager.h"

namespace {
const std::string kClipIn = "WinAlert_In";
const std::string kClipOut = "WinAlert_Out";
}  // namespace

void OrvWinUI::OnEnable() {
    SetTappable(false);
    engine::ClipPlayer* clips = animation.get();
    if (!clips) return;
    // Set before Play so that the end of the opening clip is not missed.
    clips->onClipEnd = [self = engine::Weak<OrvWinUI>(this)](const std::string& clip) {
        if (self) self->OnClipEnd(clip);
    };
    clips->Play(kClipIn);
}

void OrvWinUI::OnClipEnd(const std::string& clip) {
    if (clip == kClipIn) OnInComplete();
    if (clip == kClipOut) OnOutComplete();
}

void OrvWinUI::SetTappable(bool tappable) {
    if (btTap) btTap->interactable = tappable;
}

void OrvWinUI::OnInComplete() {
    SetTappable(true);
}

void OrvWinUI::DoTap(engine::GameObject* button) {
    // Locked at once, so a second tap during the bounce cannot start the closing again.
    SetTappable(false);
    AudioManager::Instance()->PlayButtonClickSound();
    OrvAnimationButtonExtension::AnimationBounceShort(button,
                                                      [self = engine::Weak<OrvWinUI>(this)] {
                                                          if (self && self->animation)
                                                              self->animation->Play(kClipOut);
                                                      });
}

void OrvWinUI::OnOutComplete() {
    // Switching the object off lets the next activation run OnEnable and open the alert afresh.
    gameObject()->SetActive(false);
}
