/*
 * Plays one looping clip and keeps it in line with the music switch. Start schedules StartBGMusic,
 * while later changes of the switch arrive by event and pause or resume. The paused_ flag tells a
 * paused track, which must be continued, from one that was stopped or never started.
 */
#include "screens/sound/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "screens/sound/AudioManager.h"

namespace {
bool MusicEnabled() {
    return AudioManager::Instance()->isMusicEnabled;
}
}  // namespace

void BackgroundMusic::Awake() {
    CurrentAudioSource = GetComponent<engine::AudioSource>();
}

void BackgroundMusic::Start() {
    Invoke(&BackgroundMusic::StartBGMusic, 1);
}

void BackgroundMusic::OnEnable() {
    AudioManager::OnMusicStatusChangedEvent.Add(this, &BackgroundMusic::OnMusicStatusChanged);
}

void BackgroundMusic::OnDisable() {
    AudioManager::OnMusicStatusChangedEvent.Remove(this, &BackgroundMusic::OnMusicStatusChanged);
}

void BackgroundMusic::StartBGMusic() {
    engine::AudioSource* source = CurrentAudioSource.get();
    // Music switched off during the initial delay ends here with no clip set, which ResumeBGMusic
    // later takes as never started.
    if (!source || !MusicEnabled() || source->isPlaying()) return;
    source->clip = BGMusicMain;
    source->loop = true;
    source->Play();
    paused_ = false;
}

void BackgroundMusic::PauseBGMusic() {
    engine::AudioSource* source = CurrentAudioSource.get();
    // Leaves paused_ alone when nothing plays, so a second pause, say the switch going off during
    // a video, does not lose the first.
    if (!source || !source->isPlaying()) return;
    source->Pause();
    paused_ = true;
}

void BackgroundMusic::ResumeBGMusic() {
    engine::AudioSource* source = CurrentAudioSource.get();
    // With music off, paused_ stays set, so switching it on later still continues the track.
    if (!source || !MusicEnabled() || source->isPlaying()) return;
    if (paused_) {
        source->UnPause();
        paused_ = false;
    } else if (!source->clip) {
        // Music was off when the scene started, so nothing was ever put on: start it now
        // rather than resume a silence until the next scene.
        StartBGMusic();
    } else {
        // Reached after StopBGM: the clip and loop are still set, so Play is enough.
        source->Play();
    }
}

void BackgroundMusic::StopBGM() {
    engine::AudioSource* source = CurrentAudioSource.get();
    if (!source || !source->isPlaying()) return;
    source->Stop();
    paused_ = false;
}

void BackgroundMusic::OnMusicStatusChanged(bool enabled) {
    if (enabled) {
        ResumeBGMusic();
    } else {
        PauseBGMusic();
    }
}
