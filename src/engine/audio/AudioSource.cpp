/*
 * Passes playback calls to the engine's mixer, which holds the voices, and falls back on two flags
 * while there is none. Play, pause and one-shot calls look the mixer up and attach on demand;
 * stopping and the queries use only a mixer already joined.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::~AudioSource() {
    Unbind();
}

// The source joins the engine's mixer on first use; a mixer added later is found then.
AudioMixer* AudioSource::Mixer() {
    if (!mixer_) {
        mixer_ = AudioMixer::Of(engine());
        if (mixer_) channel_ = mixer_->Attach(this);
    }
    return mixer_;
}

void AudioSource::Unbind() {
    // OnDestroy and the destructor both come here; the null pointer makes the second call do
    // nothing.
    if (!mixer_) return;
    mixer_->Detach(this);
    mixer_ = nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    if (AudioMixer* m = Mixer()) {
        // Resumes one-shots left paused by Pause, since the call below replaces only the main
        // clip.
        m->SetPaused(*this, false);
        m->Play(*this, clip, false, 1);
        return;
    }
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause() {
    if (AudioMixer* m = Mixer()) {
        m->SetPaused(*this, true);
        return;
    }
    paused_ = playing_;
}

void AudioSource::UnPause() {
    if (AudioMixer* m = Mixer()) {
        m->SetPaused(*this, false);
        return;
    }
    paused_ = false;
}

void AudioSource::Stop() {
    if (mixer_) mixer_->Stop(*this);
    // Cleared with a mixer too, because Play may have set them before one was found.
    playing_ = false;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (mixer_) return mixer_->IsPlaying(*this);
    return playing_ && !paused_;
}

double AudioSource::time() const {
    return mixer_ ? mixer_->ClipTime(*this) : 0;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    if (AudioMixer* m = Mixer()) m->Play(*this, std::move(oneShot), true, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Unbind();
}

}  // namespace engine
