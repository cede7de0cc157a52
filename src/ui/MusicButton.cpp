/*
 * Shows on an icon whether music is on and toggles it on a press; the new state comes back through
 * the status event to Apply.
 */
#include "ui/MusicButton.h"

#include "base/InputLocks.h"
#include "engine/ui/Image.h"
#include "ui/AudioManager.h"
#include "ui/ButtonConvention.h"
#include "ui/SwitchIcon.h"

void MusicButton::OnEnable() {
    AudioManager::OnMusicStatusChangedEvent.Add(this, &MusicButton::Apply);
    // No event reaches a disabled button, so the current state is read afresh on each enable.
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
