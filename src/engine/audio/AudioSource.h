// A sound player on a scene object: a clip with loop, volume and pitch, and one-shots that
// play alongside the clip. Changes of volume, pitch and loop reach the sound once a frame.
// Without an audio module the source only remembers whether it was told to play.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;         ///< the main clip
    bool loop = false;         ///< the main clip starts over at its end
    float volume = 1;          ///< 0..1, scales the clip and the one-shots
    float pitch = 1;           ///< playback speed factor (2 = twice as fast, an octave up); 0..8
    bool playOnAwake = false;  ///< plays the clip each time the source is enabled

    /// Plays the clip from its start (restarting it when it plays); one-shots go on.
    void Play();
    /// Pauses the clip and the one-shots.
    void Pause();
    /// Resumes what Pause paused.
    void UnPause();
    /// Stops the clip and the one-shots.
    void Stop();
    /// True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    /// Seconds into the main clip the sound is, paused or not (0 without an audio module).
    double time() const;
    /// Plays oneShot once at volume x volumeScale, alongside whatever plays already.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioMixer;
    AudioMixer* Mixer();
    void Unbind();

    AudioMixer* mixer_ = nullptr;  // cleared by the mixer when it goes first
    uint32_t channel_ = 0;
    bool playing_ = false;  // the remembered state without a mixer
    bool paused_ = false;
};

}  // namespace engine
