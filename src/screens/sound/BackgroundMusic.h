// The looping background music of a scene. It starts a second after the scene does, follows
// the music switch of the audio manager (off pauses it, on resumes it from where it stopped),
// and the ad layer pauses and resumes it around videos.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioSource;
}

class BackgroundMusic : public engine::Singleton<BackgroundMusic> {
  public:
    /// The music clip (set in the scene).
    engine::AudioClipPtr BGMusicMain;
    /// The audio source of the same object.
    engine::Weak<engine::AudioSource> CurrentAudioSource;

    /// Plays BGMusicMain in a loop, unless music is switched off or it plays already.
    void StartBGMusic();
    /// Pauses the music if it plays.
    void PauseBGMusic();
    /// Goes on from where the music was paused, if music is switched on and it does not play.
    void ResumeBGMusic();
    /// Stops the music if it plays.
    void StopBGM();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnMusicStatusChanged(bool enabled);
    bool paused_ = false;
};
