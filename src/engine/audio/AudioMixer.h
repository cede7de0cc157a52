// The audio module: owns the output device and mixes every playing voice into one mono
// stream. A voice is one clip playing on one audio source (its main clip or a one-shot).
// The main thread starts, stops and pauses voices and, once a frame, hands them their
// source's volume and pitch; the device thread renders them. Both sides share the voices
// under one mutex held only for those short steps. Voices that end are marked by the
// renderer and removed on the main thread, so clips are never freed on the audio thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Module.h"

namespace engine {

class AudioSource;

class AudioMixer : public EngineModule {
  public:
    /// A mixer playing through device (the null device when none is given).
    explicit AudioMixer(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The mixer of engine, or null.
    static AudioMixer* Of(Engine& engine);

    /// Mixes the next frames samples of every playing voice into out (mono, -1..1) and moves
    /// the voices on; the device's thread calls it, and tests call it directly.
    void Render(float* out, int frames);
    /// True when a real device pulls the samples.
    bool realtime() const { return device_->pullsSamples(); }
    /// Voices playing now (paused ones included).
    int voiceCount() const;
    /// Silences the output (voices play on unheard: a hidden window); false gives it back.
    void SetMuted(bool muted) { muted_ = muted; }
    /// True while the output is silenced.
    bool muted() const { return muted_; }

    /// Once a frame: hands every source's volume, pitch and loop to its voices, removes ended
    /// voices, and without a real device moves the voices on by the frame's real time.
    void Render(Engine& engine) override;

    // ---- used by AudioSource
    /// Registers a source; the answer is the channel its voices play on.
    uint32_t Attach(AudioSource* source);
    /// Unregisters a source and stops its voices.
    void Detach(AudioSource* source);
    /// Starts clip on the source's channel; the main clip replaces the previous main clip,
    /// a one-shot plays alongside.
    void Play(const AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale);
    /// Stops every voice of the source.
    void Stop(const AudioSource& source);
    /// Pauses or resumes every voice of the source.
    void SetPaused(const AudioSource& source, bool paused);
    /// True while a voice of the source plays (not paused, not ended).
    bool IsPlaying(const AudioSource& source) const;
    /// Seconds into its clip the source's main voice is, paused or not (0 when it has none).
    double ClipTime(const AudioSource& source) const;

  private:
    struct Voice {
        uint32_t channel = 0;
        AudioClipPtr clip;
        double position = 0;    // in clip samples
        float volumeScale = 1;  // a one-shot's own scale
        float gain = 1;         // source volume x volumeScale
        float pitch = 1;        // playback speed factor
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool ended = false;
    };
    static void Mix(Voice& voice, float* out, int frames);
    static void Advance(Voice& voice, int frames);
    void SyncSources();
    void AdvanceSilently(double seconds);

    std::vector<AudioSource*> sources_;  // main thread only
    uint32_t nextChannel_ = 1;           // main thread only
    double carryFrames_ = 0;             // main thread only: part-frames left from the last advance
    mutable std::mutex mutex_;           // guards voices_
    std::vector<Voice> voices_;
    std::unique_ptr<AudioDevice> device_;
    std::atomic<bool> muted_{false};  // read by the device thread
};

}  // namespace engine
