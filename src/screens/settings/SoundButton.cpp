/*
 * Runs the press steps itself instead of using PressButton, because the switch has to flip before
 * the click is played. The icon follows after the bounce.
 */
#include "screens/settings/SoundButton.h"

#include "base/InputLocks.h"
#include "engine/ui/Image.h"
#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/settings/SwitchIcon.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/InputManager.h"

void SoundButton::OnEnable() {
    Apply(AudioManager::Instance()->isSoundEnabled);
}

void SoundButton::DoMusicPress(engine::GameObject* button) {
    // A refused tap must leave before the toggle, or the setting would change without a bounce.
    if (!InputManager::Instance()->canInput(input_locks::kTap, true)) return;
    AudioManager* audio = AudioManager::Instance();
    audio->ToggleSoundStatus();
    audio->PlayButtonClickSound();  // silent when the press turned sound off
    engine::Weak<SoundButton> self = this;
    OrvAnimationButtonExtension::AnimationBounceShort(button, [self] {
        // Reads the flag again, so the icon shows the state at this moment.
        if (SoundButton* live = self.get()) live->Apply(AudioManager::Instance()->isSoundEnabled);
    });
}

void SoundButton::Apply(bool on) {
    ShowSwitchState(btnSoundImage.get(), on, soundOnSprite, soundOffSprite, color);
}
