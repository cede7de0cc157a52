/*
 * Checks how audio sources become sound in the mixer, using clips simple enough to work out the
 * result by hand. Time moves in two ways: Render takes samples straight from the mixer and moves
 * the voices on by that many, while a frame of the engine passes on changed settings such as
 * volume and, without a device, ends clips by game time. Most tests have no device and can compare
 * single samples; the last one opens a real device with SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

AudioClipPtr Sine(double hz, double seconds, float amp = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sine";
    clip->samples.resize(static_cast<size_t>(seconds * kAudioSampleRate));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] =
            amp *
            static_cast<float>(std::sin(2 * kPi * hz * static_cast<double>(i) / kAudioSampleRate));
    return clip;
}

// A flat clip makes a mix easy to read: each voice adds its own value to every sample.
AudioClipPtr Constant(float value, int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<size_t>(frames), value);
    return clip;
}

// Zero counts as positive, so passing through an exact zero is one crossing and not two: -0.1, 0,
// 0.1 gives 1, and 0.1, 0, 0.1 gives 0.
int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

class MixerTest : public ::testing::Test {
  protected:
    std::vector<float> Render(int frames) {
        // Filled with 99, far outside the range of sound, so a sample that Render leaves unwritten
        // stands out.
        std::vector<float> out(static_cast<size_t>(frames), 99.0f);
        mixer->Render(out.data(), frames);
        return out;
    }
    AudioSource* NewSource(AudioClipPtr clip, bool loop = false) {
        auto* s = engine.CreateObject("speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }

    // Has to come before mixer, which is added to it while the members are being built.
    Engine engine;  // simulated clock, 60 frames a second
    AudioMixer* mixer = engine.AddModule<AudioMixer>();
};

TEST_F(MixerTest, PitchIsPlaybackSpeed) {
    auto clip = Sine(441, 1.0);
    std::vector<int> crossings;
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        AudioSource* s = NewSource(clip);
        s->pitch = pitch;
        s->Play();
        crossings.push_back(ZeroCrossings(Render(kAudioSampleRate / 4)));
        // Without this the source would go on sounding in the next round, and its crossings would
        // mix with those of the next pitch.
        s->Stop();
    }
    // A quarter second of 441 Hz crosses zero about 220 times.
    EXPECT_NEAR(crossings[0], 220, 2);
    // The other two are measured against the first count, not a fixed number: double speed gives
    // about 440 crossings, half speed about 110.
    EXPECT_NEAR(crossings[1], 2 * crossings[0], 3);
    EXPECT_NEAR(crossings[2], crossings[0] / 2, 2);
}

TEST_F(MixerTest, ResamplingInterpolatesBetweenSamples) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples = {0.0f, 0.5f, 1.0f, 0.5f};
    AudioSource* s = NewSource(clip);
    s->pitch = 0.5f;
    s->Play();
    // Each output frame moves half a sample. Frame 1 is at 0.5, between 0 and 0.5, and gives 0.25.
    // Frame 7 is at 3.5, past the last sample, where the clip fades towards 0 and gives 0.25
    // again; from frame 8 on it is over.
    const std::vector<float> expected{0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0};
    std::vector<float> out = Render(static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "frame " << i;
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(MixerTest, OneShotClipEndsAndLoopingClipGoesOn) {
    AudioSource* once = NewSource(Constant(0.25f, 100));
    AudioSource* looped = NewSource(Constant(0.5f, 100), true);
    once->Play();
    looped->Play();
    // Both clips last 100 frames, so the first 100 add up to 0.75. Frame 150 is in the second pass
    // of the loop and frame 249 in the third.
    std::vector<float> out = Render(250);
    EXPECT_FLOAT_EQ(out[50], 0.75f);
    EXPECT_FLOAT_EQ(out[150], 0.5f) << "after its end only the loop sounds";
    EXPECT_FLOAT_EQ(out[249], 0.5f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
}

TEST_F(MixerTest, WithoutADeviceClipsEndByFrameTime) {
    ASSERT_FALSE(mixer->realtime());
    AudioSource* once = NewSource(Sine(300, 0.1));  // 6 frames at 60 fps
    AudioSource* looped = NewSource(Sine(300, 0.1), true);
    once->Play();
    looped->Play();
    // Render is not called here, so the clip can end only through the frames. It lasts 0.1 s:
    // still playing after five, over with the sixth.
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Frame();
        EXPECT_TRUE(once->isPlaying()) << "frame " << frame;
    }
    engine.Frame();
    EXPECT_FALSE(once->isPlaying());
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(mixer->voiceCount(), 1);
}

TEST_F(MixerTest, OneShotPlaysAlongsideTheClip) {
    AudioSource* s = NewSource(Constant(0.5f, 1000), true);
    s->Play();
    s->PlayOneShot(Constant(0.25f, 10), 0.8f);
    EXPECT_EQ(mixer->voiceCount(), 2);
    std::vector<float> out = Render(20);
    // The scale given to PlayOneShot applies to that sound alone: 0.5 + 0.25 * 0.8 is 0.7 for ten
    // frames, then the loop's 0.5 is left.
    EXPECT_FLOAT_EQ(out[0], 0.5f + 0.25f * 0.8f);
    EXPECT_FLOAT_EQ(out[15], 0.5f);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(nullptr);  // nothing to play: nothing happens
    // The one-shot ended during the render, and the null clip added no voice, so just the loop is
    // counted.
    EXPECT_EQ(mixer->voiceCount(), 1);
}

TEST_F(MixerTest, PlayRestartsTheClipButKeepsOneShots) {
    auto ramp = std::make_shared<AudioClip>();
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(static_cast<float>(i) / 100);
    AudioSource* s = NewSource(ramp);
    s->Play();
    s->PlayOneShot(Constant(0.1f, 1000));
    Render(50);
    s->Play();
    // Still two voices: the new start takes the place of the old one. Had the ramp gone on from
    // frame 50, the next sample would be 0.5 + 0.1, not 0.1.
    EXPECT_EQ(mixer->voiceCount(), 2);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f) << "the ramp starts again at 0";
}

TEST_F(MixerTest, VolumeScalesAndSilencesWithinAFrame) {
    AudioSource* s = NewSource(Sine(440, 1), true);
    s->volume = 0;
    s->Play();
    EXPECT_EQ(Peak(Render(2000)), 0.0f);
    // Setting the field alone does not reach the voice; the next engine frame passes it on. Tests
    // that change the volume therefore need a Frame before the Render.
    s->volume = 0.5f;
    EXPECT_EQ(Peak(Render(2000)), 0.0f) << "changes reach the sound once a frame";
    engine.Frame();
    EXPECT_NEAR(Peak(Render(2000)), 0.5f, 0.01f);
    s->volume = 0;
    s->PlayOneShot(Sine(440, 1), 1);
    engine.Frame();
    EXPECT_EQ(Peak(Render(2000)), 0.0f) << "one-shots follow the source's volume";
}

TEST_F(MixerTest, PauseHoldsThePlaceAndStopEndsEverything) {
    auto ramp = std::make_shared<AudioClip>();
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(static_cast<float>(i) / 100);
    AudioSource* s = NewSource(ramp);
    s->Play();
    Render(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(Render(30)), 0.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // The 30 frames before the pause read 0.00 to 0.29, so 0.30 comes next. The 30 silent frames
    // in between have not moved the clip.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.30f);
    s->PlayOneShot(Constant(0.5f, 1000));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(Render(100)), 0.0f);
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "nothing to resume after Stop";
}

TEST_F(MixerTest, LoudMixIsClamped) {
    // Three times 0.9 is 2.7, which has to come out as 1.
    for (int i = 0; i < 3; ++i) NewSource(Constant(0.9f, 100), true)->Play();
    std::vector<float> out = Render(10);
    EXPECT_EQ(out[0], 1.0f);
}

TEST_F(MixerTest, DestroyedOrDisabledSourceFallsSilent) {
    AudioSource* a = NewSource(Constant(0.5f, 100), true);
    AudioSource* b = NewSource(Constant(0.25f, 100), true);
    a->Play();
    b->Play();
    engine.Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    // Destroying takes effect at the end of a frame, so one must run before the voices are
    // counted.
    engine.Frame();
    EXPECT_EQ(mixer->voiceCount(), 0);
    EXPECT_EQ(Peak(Render(10)), 0.0f);
}

TEST_F(MixerTest, PlayOnAwakeStartsWhenEnabled) {
    auto* s = engine.CreateObject("music")->AddComponent<AudioSource>();
    // The object is switched off while the source is set up, so that clip, loop and playOnAwake
    // are all in place at the moment it is enabled.
    s->gameObject()->SetActive(false);
    s->clip = Constant(0.5f, 100);
    s->loop = true;
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

// No mixer is added to this engine, so there is no voice to ask: the source has to keep track of
// playing, paused and stopped by itself.
TEST(AudioSourceAloneTest, RemembersPlayStateWithoutAMixer) {
    Engine engine;
    auto* s = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "no clip, nothing plays";
    s->clip = Constant(0.5f, 10);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST(SdlAudioDeviceTest, PlaysThroughTheDummyDriver) {
    // Must come before Open, which picks the driver. The dummy driver takes the sound and throws
    // it away, so the test needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no SDL audio driver";
    Engine engine;
    auto* mixer = engine.AddModule<AudioMixer>(std::move(device));
    EXPECT_TRUE(mixer->realtime());
    auto* s = engine.CreateObject("speaker")->AddComponent<AudioSource>();
    s->clip = Sine(220, 0.5);
    s->loop = true;
    s->Play();
    for (int i = 0; i < 30; ++i) {
        // The pitch climbs from 1 to nearly 2 while the device is open, so the speed changes in
        // the middle of a playing loop.
        s->pitch = 1 + i / 30.0f;
        engine.Frame();
    }
    EXPECT_TRUE(s->isPlaying()) << "the engine's frames never end a loop";
}

}  // namespace
