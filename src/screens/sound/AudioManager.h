// The sound and music switches and the short sound effects: button click, coin, nitro. The
// switches are stored inverted ("isSoundEnabled" 0 means on), so a fresh install has both on.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Singleton<AudioManager> {
  public:
    /// Sound effects on.
    bool isSoundEnabled = true;
    /// Background music on.
    bool isMusicEnabled = true;
    /// Plays the one-shot effects.
    engine::Weak<engine::AudioSource> audioSource;
    engine::AudioClipPtr clickSound;    ///< button click
    engine::AudioClipPtr coinCollect;   ///< coin or fuel picked up
    engine::AudioClipPtr nitroSound;    ///< nitro fired
    engine::AudioClipPtr flipSound;     ///< a flip completed
    engine::AudioClipPtr landingSound;  ///< the car came down on its wheels after a jump
    /// Volume of the one-shot effects.
    float audioVolume = 0.6f;

    /// Raised with the new sound state.
    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    /// Raised with the new music state.
    static inline engine::Event<bool> OnMusicStatusChangedEvent;

    /// Reads both switches from the stored settings; raises the events of those that are off.
    void initAudioStatus();
    /// Inverts the sound switch, stores it and raises OnSoundStatusChangedEvent.
    void ToggleSoundStatus();
    /// Inverts the music switch, stores it and raises OnMusicStatusChangedEvent.
    void ToggleMusicStatus();
    /// The click; skipped when no clip is set.
    void PlayButtonClickSound();
    /// The coin or fuel sound.
    void PlayCoinSound();
    /// The nitro sound, at volume 0.9.
    void PlayNitroSound();
    /// The flip sound.
    void PlayFlipSound();
    /// The landing thump, louder after a longer flight (airSeconds).
    void PlayLandingSound(float airSeconds);
    /// Stops the effects source if it plays.
    void StopSoundFx();

    void OnEnable() override;

  private:
    void PlayEffect(const engine::AudioClipPtr& clip, float volume);
};
