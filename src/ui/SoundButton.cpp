/*
 * The icon is derived from AudioManager's flag, on enabling and again after each accepted press;
 * the component keeps no on/off state of its own.
 */
#include "ui/SoundButton.h"

#include "base/InputLocks.h"
#include "engine/ui/Image.h"
#include "ui/AudioManager.h"
#include "ui/InputManager.h"
#include "ui/OrvAnimationButtonExtension.h"
#include "ui/SwitchIcon.h"

void SoundButton::OnEnable() {
    Apply(AudioManager::Instance()->isSoundEnabled);
}

void SoundButton::DoMusicPress(engine::GameObject* button) {
    if (!InputManager::Instance()->canInput(input_locks::kTap, true)) return;
    AudioManager* audio = AudioManager::Instance();
    audio->ToggleSoundStatus();
    audio->PlayButtonClickSound();  // silent when the press turned sound off
    // The bounce may end after the screen is gone, so the callback holds a weak handle and does
    // nothing once it has expired. It also reads the flag afresh instead of using the value at the
    // press.
    engine::Weak<SoundButton> self = this;
    OrvAnimationButtonExtension::AnimationBounceShort(button, [self] {
        if (SoundButton* live = self.get()) live->Apply(AudioManager::Instance()->isSoundEnabled);
    });
}

void SoundButton::Apply(bool on) {
    ShowSwitchState(btnSoundImage.get(), on, soundOnSprite, soundOffSprite, color);
}
