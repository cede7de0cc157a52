/*
 * Keeps the sound and music flags in step with the stored settings and plays the one-shot effects.
 * The toggles store, flip and then raise an event with the new state, which listeners such as the
 * music button and the background music follow. The effect methods go through PlayEffect, which
 * checks the sound switch, the clip and the source.
 */
#include "screens/sound/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "platform/services.h"

namespace {
constexpr const char* kSoundKey = "isSoundEnabled";
constexpr const char* kMusicKey = "isMusicEnabled";
}  // namespace

void AudioManager::OnEnable() {
    initAudioStatus();
}

void AudioManager::initAudioStatus() {
    auto& prefs = platform::Prefs();
    isSoundEnabled = prefs.GetInt(kSoundKey, 0) == 0;
    isMusicEnabled = prefs.GetInt(kMusicKey, 0) == 0;
    // Only an off state is announced; listeners hear nothing at startup about a switch that is on.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Invoke(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Invoke(false);
}

void AudioManager::ToggleSoundStatus() {
    // The stored value is the flag's previous value: 1 exactly when the effects are now off.
    platform::Prefs().SetInt(kSoundKey, isSoundEnabled ? 1 : 0);
    isSoundEnabled = !isSoundEnabled;
    OnSoundStatusChangedEvent.Invoke(isSoundEnabled);
}

void AudioManager::ToggleMusicStatus() {
    // Must come before the flip: music that is on stores 1, which the next start reads as off.
    platform::Prefs().SetInt(kMusicKey, isMusicEnabled ? 1 : 0);
    isMusicEnabled = !isMusicEnabled;
    OnMusicStatusChangedEvent.Invoke(isMusicEnabled);
}

void AudioManager::PlayEffect(const engine::AudioClipPtr& clip, float volume) {
    if (!Instance()->isSoundEnabled || !clip) return;
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(clip, volume);
}

void AudioManager::PlayButtonClickSound() {
    PlayEffect(clickSound, audioVolume);
}

void AudioManager::PlayCoinSound() {
    PlayEffect(coinCollect, audioVolume);
}

void AudioManager::PlayNitroSound() {
    PlayEffect(nitroSound, 0.9f);
}

void AudioManager::PlayFlipSound() {
    PlayEffect(flipSound, audioVolume);
}

void AudioManager::PlayLandingSound(float airSeconds) {
    // A flight of 1 second gives 0.65; from 2.5 seconds on the volume stays at 0.95.
    PlayEffect(landingSound, std::clamp(0.45f + 0.2f * airSeconds, 0.45f, 0.95f));
}

void AudioManager::StopSoundFx() {
    engine::AudioSource* source = audioSource.get();
    if (source && source->isPlaying()) source->Stop();
}
