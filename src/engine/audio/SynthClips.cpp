#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kAudioSampleRate;

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// A repeatable white-noise source (a linear congruential generator).
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(std::lround(seconds * kRate)));
}

// One period of each wave, sampled once, read with linear interpolation: plenty for these
// sounds and much cheaper than evaluating the harmonics for every note of the music.
class WaveTable {
  public:
    static constexpr int kSize = 4096;

    explicit WaveTable(Wave wave) : values_(kSize + 1) {
        for (int i = 0; i <= kSize; ++i)
            values_[static_cast<size_t>(i)] =
                Evaluate(wave, static_cast<double>(i % kSize) / kSize);
    }
    // The wave at phase >= 0 (periods repeat).
    float At(double phase) const {
        const double x = (phase - static_cast<double>(static_cast<long>(phase))) * kSize;
        const size_t i = static_cast<size_t>(x);
        const float frac = static_cast<float>(x - static_cast<double>(i));
        return values_[i] + (values_[i + 1] - values_[i]) * frac;
    }
    // The table of a wave, built on first use.
    static const WaveTable& Of(Wave wave) {
        static const WaveTable tables[4] = {WaveTable(Wave::Sine), WaveTable(Wave::Triangle),
                                            WaveTable(Wave::Square), WaveTable(Wave::Saw)};
        return tables[static_cast<int>(wave)];
    }

  private:
    // Square and saw are built from a few harmonics so they stay soft and free of aliasing.
    static float Evaluate(Wave wave, double phase) {
        const double x = kTau * phase;
        switch (wave) {
            case Wave::Sine:
                return static_cast<float>(std::sin(x));
            case Wave::Triangle:
                return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            case Wave::Square:
                return static_cast<float>(
                    0.8 * (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5));
            case Wave::Saw:
                return static_cast<float>(0.55 * (std::sin(x) + std::sin(2 * x) / 2 +
                                                  std::sin(3 * x) / 3 + std::sin(4 * x) / 4));
        }
        return 0;
    }

    std::vector<float> values_;
};

float TableSine(double phase) {
    return WaveTable::Of(Wave::Sine).At(phase);
}

// A note: pitch (gliding from freq to freqEnd when that is set), a quick attack, an
// exponential decay and a short release at its end so it never clicks.
struct Tone {
    double start = 0;     // seconds into the clip
    double length = 0.1;  // seconds
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end; 0 keeps freq
    float amp = 0.5f;
    float attack = 0.005f;  // seconds
    float decay = 0;        // per second; 0 holds the level
    Wave wave = Wave::Sine;
};

// The attack and release ramps of a note of length seconds, at t seconds into it.
float Ramps(double t, double length, float attack) {
    const double release = std::min(0.02, length * 0.25);
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (t > length - release) e *= std::max(0.0, (length - t) / release);
    return static_cast<float>(e);
}

float Envelope(double t, double length, float attack, float decay) {
    return Ramps(t, length, attack) * static_cast<float>(decay > 0 ? std::exp(-decay * t) : 1.0);
}

// Adds a tone into s; with wrap, whatever runs past the end continues at the start, which is
// what makes a loop seamless. Decay and glide advance by a constant factor per sample.
void AddTone(Samples& s, const Tone& tone, bool wrap = false) {
    const long n = static_cast<long>(s.size());
    const long first = std::lround(tone.start * kRate);
    const long count = std::lround(tone.length * kRate);
    if (count <= 0) return;
    const double decayStep = std::exp(-tone.decay / kRate);
    const double glideStep =
        tone.freqEnd > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / static_cast<double>(count))
                         : 1.0;
    const double attackRate = tone.attack > 0 ? 1.0 / (tone.attack * kRate) : 1e9;
    const double releaseRate = 1.0 / (std::min(0.02, tone.length * 0.25) * kRate);
    const WaveTable& wave = WaveTable::Of(tone.wave);
    double level = tone.amp;
    double freq = tone.freq;
    double phase = 0;
    long at = wrap ? first % n : first;
    for (long i = 0; i < count; ++i, ++at) {
        if (at >= n) {
            if (!wrap) break;
            at -= n;
        }
        const double ramp =
            std::min(1.0, std::min((i + 1) * attackRate, (count - i) * releaseRate));
        s[static_cast<size_t>(at)] += static_cast<float>(level * ramp) * wave.At(phase);
        level *= decayStep;
        phase += freq / kRate;
        if (phase >= 1) phase -= 1;
        freq *= glideStep;
    }
}

// A burst of filtered noise. smooth is the one-pole low-pass weight (1 = raw noise, small =
// dull); highPass keeps what the low-pass removes instead (hi-hats).
struct Burst {
    double start = 0;
    double length = 0.1;
    float amp = 0.3f;
    float attack = 0.001f;
    float decay = 20;
    float smooth = 1;
    bool highPass = false;
    uint32_t seed = 1;
};

void AddNoise(Samples& s, const Burst& b, bool wrap = false) {
    const long n = static_cast<long>(s.size());
    const long first = std::lround(b.start * kRate);
    const long count = std::lround(b.length * kRate);
    Noise noise(b.seed);
    float low = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (wrap) at %= n;
        if (at >= n) break;
        const float x = noise.Next();
        low += b.smooth * (x - low);
        const float y = b.highPass ? x - low : low;
        s[static_cast<size_t>(at)] += b.amp * Envelope(i / kRate, b.length, b.attack, b.decay) * y;
    }
}

void Normalize(Samples& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

AudioClipPtr Make(const char* name, Samples samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples = std::move(samples);
    return clip;
}

double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// ---------------------------------------------------------------- the music

constexpr double kBeat = 0.4;  // seconds: 150 beats a minute
constexpr int kBars = 8;

struct Note {
    double beat;   // from the start of the tune
    double beats;  // length
    int midi;
};

// Eight bars over C, G, Am, F, C, G, F, G; the last bar leads back into the first.
const std::vector<Note>& Melody() {
    static const std::vector<Note> notes = [] {
        struct Step {
            double beats;
            int midi;
        };
        const std::vector<std::vector<Step>> bars{
            {{0.5, 76}, {0.5, 79}, {1, 84}, {0.5, 79}, {0.5, 76}, {1, 79}},
            {{0.5, 74}, {0.5, 79}, {1, 83}, {0.5, 81}, {0.5, 79}, {1, 74}},
            {{0.5, 72}, {0.5, 76}, {1, 81}, {0.5, 79}, {0.5, 76}, {1, 72}},
            {{0.5, 77}, {0.5, 81}, {1, 84}, {0.5, 81}, {0.5, 79}, {1, 77}},
            {{0.5, 76}, {0.5, 79}, {0.5, 84}, {0.5, 88}, {1, 86}, {1, 84}},
            {{0.5, 83}, {0.5, 81}, {1, 79}, {0.5, 74}, {0.5, 79}, {1, 83}},
            {{0.5, 81}, {0.5, 84}, {0.5, 81}, {0.5, 77}, {1, 79}, {1, 81}},
            {{1.5, 79}, {0.5, 77}, {0.5, 76}, {0.5, 74}, {1, 71}},
        };
        std::vector<Note> out;
        for (size_t bar = 0; bar < bars.size(); ++bar) {
            double beat = 4.0 * static_cast<double>(bar);
            for (const Step& step : bars[bar]) {
                out.push_back({beat, step.beats, step.midi});
                beat += step.beats;
            }
        }
        return out;
    }();
    return notes;
}

// Root notes (MIDI, bass octave) and the chord's third and fifth above the root, per bar.
struct Chord {
    int root;
    int third;
    int fifth;
};
constexpr Chord kChords[kBars] = {{48, 4, 7}, {43, 4, 7}, {45, 3, 7}, {41, 4, 7},
                                  {48, 4, 7}, {43, 4, 7}, {41, 4, 7}, {43, 4, 7}};

void AddBassAndChords(Samples& s) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const int bounce[8] = {0, 12, 7, 12, 0, 12, 7, 12};  // eighth notes: root, octave, fifth
        for (int e = 0; e < 8; ++e) {
            const double at = (bar * 4 + e * 0.5) * kBeat;
            AddTone(s,
                    {at, kBeat * 0.45, Hz(c.root + bounce[e]), 0, 0.30f, 0.004f, 3, Wave::Triangle},
                    true);
        }
        for (int beat = 0; beat < 4; ++beat) {  // off-beat stabs keep it bouncy
            const double at = (bar * 4 + beat + 0.5) * kBeat;
            for (int interval : {12, 12 + c.third, 12 + c.fifth})
                AddTone(s,
                        {at, kBeat * 0.3, Hz(c.root + interval), 0, 0.06f, 0.003f, 9, Wave::Square},
                        true);
        }
    }
}

void AddDrums(Samples& s) {
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const double at = beat * kBeat;
        if (beat % 2 == 0) {
            AddTone(s, {at, 0.2, 150, 45, 0.4f, 0.001f, 14, Wave::Sine}, true);
        } else {
            AddNoise(s,
                     {at, 0.14, 0.22f, 0.001f, 22, 0.5f, false, static_cast<uint32_t>(100 + beat)},
                     true);
            AddTone(s, {at, 0.08, 210, 160, 0.12f, 0.001f, 30, Wave::Sine}, true);
        }
        for (int half = 0; half < 2; ++half)
            AddNoise(s,
                     {at + half * kBeat / 2, 0.04, 0.07f, 0.0005f, 60, 0.3f, true,
                      static_cast<uint32_t>(7 + beat * 2 + half)},
                     true);
    }
}

}  // namespace

AudioClipPtr SynthClips::Click() {
    Samples s = Silence(0.04);
    AddTone(s, {0, 0.035, 2200, 1100, 0.6f, 0.0005f, 110, Wave::Sine});
    AddNoise(s, {0, 0.006, 0.25f, 0.0002f, 400, 0.6f, true, 11});
    Normalize(s, 0.8f);
    return Make("click", std::move(s));
}

AudioClipPtr SynthClips::Coin() {
    Samples s = Silence(0.4);
    AddTone(s, {0, 0.09, Hz(83), 0, 0.45f, 0.002f, 6, Wave::Square});
    AddTone(s, {0.08, 0.32, Hz(88), 0, 0.45f, 0.002f, 8, Wave::Square});
    Normalize(s, 0.8f);
    return Make("coin", std::move(s));
}

AudioClipPtr SynthClips::Nitro() {
    const double length = 0.9;
    Samples s = Silence(length);
    Noise noise(29);
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double sweep = std::sin(kTau / 2 * t / length);
        const float smooth = static_cast<float>(0.02 + 0.35 * sweep);  // brightens, then dulls
        low += smooth * (noise.Next() - low);
        s[i] = low * Envelope(t, length, 0.08f, 2.5f);
    }
    AddTone(s, {0, length, 70, 140, 0.15f, 0.08f, 3, Wave::Saw});
    Normalize(s, 0.85f);
    return Make("nitro", std::move(s));
}

AudioClipPtr SynthClips::EngineLoop() {
    // 0.5 s holds whole periods of every part (50 Hz firing, its harmonics, a 20 Hz
    // throb), so the end runs straight into the start.
    constexpr double kLength = 0.5;
    constexpr double kFiring = 50;
    constexpr double kThrob = 20;
    Samples s = Silence(kLength);
    Noise noise(5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double buzz = 0;
        for (int k = 1; k <= 10; ++k) {
            const double weight = (k == 2 ? 1.2 : 1.0) / k;
            buzz += weight * TableSine(k * kFiring * t + 0.11 * k);
        }
        const double throb = 0.8 + 0.2 * TableSine(kThrob * t);
        s[i] = static_cast<float>(std::tanh(1.4 * buzz * throb) + 0.04 * noise.Next());
    }
    Normalize(s, 0.7f);
    return Make("engine", std::move(s));
}

AudioClipPtr SynthClips::Music() {
    Samples s = Silence(kBars * 4 * kBeat);
    for (const Note& n : Melody()) {
        const double at = n.beat * kBeat;
        const double length = n.beats * kBeat * 0.9;
        AddTone(s, {at, length, Hz(n.midi), 0, 0.16f, 0.01f, 2.5f, Wave::Square}, true);
        AddTone(s, {at, length, Hz(n.midi + 12), 0, 0.05f, 0.01f, 4, Wave::Sine}, true);
    }
    AddBassAndChords(s);
    AddDrums(s);
    Normalize(s, 0.6f);
    return Make("music", std::move(s));
}

AudioClipPtr SynthClips::Fuel() {
    Samples s = Silence(0.45);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.24 : 0.08;
        AddTone(s, {i * 0.07, length, Hz(notes[i]), 0, 0.4f, 0.002f, 7, Wave::Triangle});
    }
    Normalize(s, 0.8f);
    return Make("fuel", std::move(s));
}

AudioClipPtr SynthClips::Fanfare() {
    Samples s = Silence(1.3);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 3; ++i)
        AddTone(s, {i * 0.15, 0.16, Hz(notes[i]), 0, 0.35f, 0.004f, 3, Wave::Square});
    for (int interval : {0, 4, 7, 12})  // the closing chord under the top note
        AddTone(s, {0.45, 0.85, Hz(60 + interval), 0, 0.14f, 0.01f, 2, Wave::Saw});
    AddTone(s, {0.45, 0.85, Hz(notes[3]), 0, 0.4f, 0.004f, 2, Wave::Square});
    Normalize(s, 0.85f);
    return Make("fanfare", std::move(s));
}

AudioClipPtr SynthClips::Thud() {
    Samples s = Silence(0.35);
    AddTone(s, {0, 0.35, 110, 38, 0.9f, 0.001f, 12, Wave::Sine});
    AddNoise(s, {0, 0.08, 0.4f, 0.001f, 40, 0.08f, false, 3});
    Normalize(s, 0.9f);
    return Make("thud", std::move(s));
}

AudioClipPtr SynthClips::Flip() {
    Samples s = Silence(0.5);
    AddTone(s, {0, 0.22, 330, 880, 0.35f, 0.004f, 3, Wave::Triangle});  // the whirl over
    const int notes[2] = {84, 91};
    for (int i = 0; i < 2; ++i)
        AddTone(s, {0.18 + i * 0.08, 0.24, Hz(notes[i]), 0, 0.3f, 0.002f, 8, Wave::Sine});
    Normalize(s, 0.8f);
    return Make("flip", std::move(s));
}

AudioClipPtr SynthClips::ByName(const std::string& name) {
    static const std::map<std::string, AudioClipPtr (*)()> makers{
        {"click", &Click},       {"coin", &Coin},   {"nitro", &Nitro},
        {"engine", &EngineLoop}, {"music", &Music}, {"fuel", &Fuel},
        {"fanfare", &Fanfare},   {"thud", &Thud},   {"flip", &Flip}};
    auto it = makers.find(name);
    return it == makers.end() ? nullptr : it->second();
}

}  // namespace engine
