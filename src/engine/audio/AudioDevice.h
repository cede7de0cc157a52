// Where the mixer's samples go. A real device pulls them on its own thread through
// AudioMixer::Render; the null device pulls nothing, and the mixer then moves its voices on
// by each frame's real time so that sounds still end on time in headless runs.
#pragma once

namespace engine {

class AudioMixer;

/// An output for the mixer.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Begins pulling samples from mixer (which outlives the device's playback).
    virtual void Start(AudioMixer& mixer) = 0;
    /// True when the device pulls samples in real time on its own thread.
    virtual bool pullsSamples() const = 0;
};

/// No sound: headless runs and machines without an audio device.
class NullAudioDevice final : public AudioDevice {
  public:
    void Start(AudioMixer&) override {}
    bool pullsSamples() const override { return false; }
};

}  // namespace engine
