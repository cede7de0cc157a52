/*
 * Forwards a press to AudioManager and lets its music event redraw the icon, so a change made
 * elsewhere shows here too while the button is enabled.
 */
#include "screens/settings/MusicButton.h"

#include "base/InputLocks.h"
#include "engine/ui/Image.h"
#include "screens/settings/SwitchIcon.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/ButtonConvention.h"

void MusicButton::OnEnable() {
    AudioManager::OnMusicStatusChangedEvent.Add(this, &MusicButton::Apply);
    // The event reports changes alone, so the current state has to be fetched once on enabling.
    Apply(AudioManager::Instance()->isMusicEnabled);
}

void MusicButton::OnDisable() {
    AudioManager::OnMusicStatusChangedEvent.Remove(this, &MusicButton::Apply);
}

void MusicButton::DoMusicPress(engine::GameObject* button) {
    // The icon follows through the music event.
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { AudioManager::Instance()->ToggleMusicStatus(); });
}

void MusicButton::Apply(bool on) {
    ShowSwitchState(btnMusicImage.get(), on, musicOnSprite, musicOffSprite, color);
}
