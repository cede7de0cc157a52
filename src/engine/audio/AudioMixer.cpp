/*
 * Mixes the playing voices into one mono stream shared by the main thread and the device's thread,
 * with a mutex guarding the voice list. Play adds voices, Stop and the mixing code just mark them
 * ended, and SyncSources removes them on the main thread once a frame, so the audio thread does
 * not free clips. Sources and voices are matched by channel number. Without a device that pulls
 * samples, the frame's real time moves the voices on instead.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 8.0f;

float GainOf(const AudioSource& source, float volumeScale) {
    // The source's volume is held to 0 to 1, but the scale has no upper limit: volume 0.5 with
    // scale 3 gives 1.5.
    return std::clamp(source.volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
}

float PitchOf(const AudioSource& source) {
    return std::clamp(source.pitch, 0.0f, kMaxPitch);
}

}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    // Started in the body, when all members are built, because a real device may call Render from
    // its own thread right away.
    device_->Start(*this);
}

AudioMixer::~AudioMixer() {
    // The device thread stops before the voices it reads go away.
    device_.reset();
    // Sources can outlive the mixer, so their pointers back to it are emptied.
    for (AudioSource* s : sources_) s->mixer_ = nullptr;
}

AudioMixer* AudioMixer::Of(Engine& engine) {
    return engine.GetModule<AudioMixer>();
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

// ---------------------------------------------------------------- the audio thread's side

void AudioMixer::Render(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_)
            if (!v.ended && !v.paused) Mix(v, out, frames);
    }
    // Silence is written after mixing, so voices keep moving while muted and are at the right
    // place when sound returns.
    if (muted_) {
        std::fill(out, out + frames, 0.0f);
        return;
    }
    // Voices simply add up, so 0.8 and 0.7 make 1.5, which is cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between neighbouring samples; a looping clip's last sample leads
// into its first, so the seam is as smooth as the clip.
void AudioMixer::Mix(Voice& v, float* out, int frames) {
    const std::vector<float>& s = v.clip->samples;
    const size_t n = s.size();
    const double end = static_cast<double>(n);
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 moves by 2 * 22050 / 44100 = 1.
    const double step = static_cast<double>(v.pitch) * v.clip->frequency / kAudioSampleRate;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= end) {
            // An empty clip ends even when looping, which also keeps fmod from dividing by zero.
            if (!v.loop || n == 0) {
                v.ended = true;
                return;
            }
            // Keeps the overshoot, so the loop does not drift: in a clip of 100 samples, position
            // 101.5 becomes 1.5.
            v.position = std::fmod(v.position, end);
        }
        // At position 2.25 the output is sample 2 plus a quarter of the way to sample 3. The last
        // sample of a clip that does not loop leads towards silence.
        const size_t i0 = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        const float a = s[i0];
        const float b = i0 + 1 < n ? s[i0 + 1] : (v.loop ? s[0] : 0.0f);
        out[i] += v.gain * (a + (b - a) * frac);
        v.position += step;
    }
    // A clip that runs out exactly with the block ends now, not at the next Render, so IsPlaying
    // reports it without delay.
    if (!v.loop && v.position >= end) v.ended = true;
}

void AudioMixer::Advance(Voice& v, int frames) {
    const double end = static_cast<double>(v.clip->samples.size());
    // Covers the distance Mix would in the same number of frames, but in one jump, so clips end on
    // the same schedule without a device.
    v.position += static_cast<double>(v.pitch) * v.clip->frequency / kAudioSampleRate * frames;
    if (v.position < end) return;
    if (v.loop && end > 0) {
        v.position = std::fmod(v.position, end);
    } else {
        v.ended = true;
    }
}

// ---------------------------------------------------------------- the main thread's side

void AudioMixer::Render(Engine& engine) {
    // Syncing first lets this frame's silent advance use the current pitch and loop setting;
    // voices that end in it are removed at the next sync.
    SyncSources();
    if (!realtime()) AdvanceSilently(engine.time().unscaledDeltaTime);
}

void AudioMixer::SyncSources() {
    std::vector<Voice> ended;  // released after the lock, so the device never waits on a free
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            auto it = std::find_if(sources_.begin(), sources_.end(),
                                   [&](const AudioSource* s) { return s->channel_ == v.channel; });
            if (it == sources_.end()) continue;
            v.gain = GainOf(**it, v.volumeScale);
            v.pitch = PitchOf(**it);
            // One-shots follow the source's volume and pitch while they play, but not its loop
            // flag, or they might not end.
            if (!v.oneShot) v.loop = (*it)->loop;
        }
        auto firstEnded = std::stable_partition(voices_.begin(), voices_.end(),
                                                [](const Voice& v) { return !v.ended; });
        ended.assign(std::make_move_iterator(firstEnded), std::make_move_iterator(voices_.end()));
        voices_.erase(firstEnded, voices_.end());
    }
}

void AudioMixer::AdvanceSilently(double seconds) {
    // The fraction of a frame is carried over: 0.001 s is 44.1 frames, so 44 are played and 0.1 is
    // added next time.
    carryFrames_ += seconds * kAudioSampleRate;
    const double whole = std::floor(carryFrames_);
    carryFrames_ -= whole;
    const int frames = static_cast<int>(whole);
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (!v.ended && !v.paused) Advance(v, frames);
}

uint32_t AudioMixer::Attach(AudioSource* source) {
    sources_.push_back(source);
    // Numbers are not handed back on Detach, so a new source does not pick up voices of an old
    // one.
    return nextChannel_++;
}

void AudioMixer::Detach(AudioSource* source) {
    Stop(*source);
    std::erase(sources_, source);
}

void AudioMixer::Play(const AudioSource& source, AudioClipPtr clip, bool oneShot,
                      float volumeScale) {
    // A null clip changes nothing; a voice the source already plays goes on.
    if (!clip) return;
    Voice v;
    v.channel = source.channel_;
    v.clip = std::move(clip);
    v.volumeScale = oneShot ? volumeScale : 1.0f;
    v.gain = GainOf(source, v.volumeScale);
    v.pitch = PitchOf(source);
    v.loop = !oneShot && source.loop;
    v.oneShot = oneShot;
    std::lock_guard lock(mutex_);
    // A source has one main voice, so a new one ends the old; one-shots overlap freely and leave
    // the main voice alone.
    if (!oneShot)
        for (Voice& old : voices_)
            if (old.channel == v.channel && !old.oneShot) old.ended = true;
    voices_.push_back(std::move(v));
}

void AudioMixer::Stop(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.channel == source.channel_) v.ended = true;
}

void AudioMixer::SetPaused(const AudioSource& source, bool paused) {
    std::lock_guard lock(mutex_);
    // Reaches just the voices that exist now; one started later begins unpaused.
    for (Voice& v : voices_)
        if (v.channel == source.channel_) v.paused = paused;
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.channel == source.channel_ && !v.ended && !v.paused;
    });
}

double AudioMixer::ClipTime(const AudioSource& source) const {
    std::lock_guard lock(mutex_);
    // Looks at the main voice, paused or not, and ignores one-shots. The result is in clip
    // seconds, whatever the pitch: position 22050 at 44100 Hz gives 0.5.
    for (const Voice& v : voices_)
        if (v.channel == source.channel_ && !v.oneShot && !v.ended && v.clip &&
            v.clip->frequency > 0)
            return v.position / v.clip->frequency;
    return 0;
}

}  // namespace engine
