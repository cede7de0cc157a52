/*
 * Checks the life of a particle emitter: its rate, the end of emission, the death of its particles
 * and the calls passed on to child emitters. The fixture sets up a playing emitter and a silent
 * child inside one build, then the tests advance it by whole frames. At 60 frames and 60 particles
 * per second about one particle is born per frame, so counts can be read off the frames. Particles
 * live 0.5 s, or 30 frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

class ParticleEmitterTest : public ::testing::Test {
  protected:
    ParticleEmitterTest() {
        auto owned = std::make_unique<NullRenderBackend>();
        backend = owned.get();
        engine.AddModule<Renderer>(std::move(owned));
        engine.CreateObject("Main Camera")->AddComponent<Camera>();
        engine.BeginBuild();  // as a scene builds: the emitters wake once set up
        GameObject* wheel = engine.CreateObject("Wheel");
        dust = wheel->AddComponent<ParticleEmitter>();
        dust->rate = 60;
        dust->lifetime = 0.5f;
        child = engine.CreateObject("Sparks", wheel)->AddComponent<ParticleEmitter>();
        // Must be set before EndBuild, which wakes the emitters; later it would not keep the child
        // from starting.
        child->playOnAwake = false;
        engine.EndBuild();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    Engine engine;  // 60 frames per second
    NullRenderBackend* backend = nullptr;
    ParticleEmitter* dust = nullptr;
    ParticleEmitter* child = nullptr;
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndDrawsOneBatch) {
    EXPECT_TRUE(dust->isPlaying());
    Run(15);  // 0.25 s at 60 per second
    EXPECT_NEAR(static_cast<double>(dust->particleCount()), 15, 1);
    ASSERT_EQ(backend->calls().size(), 1u);
    // Each particle is a quad of two triangles, hence 6 indices. All of them share one draw call,
    // and the silent child adds none.
    EXPECT_EQ(backend->calls()[0].indexCount, static_cast<int>(dust->particleCount()) * 6);
    Run(60);  // lives of 0.5 s: the count levels off
    // Births and deaths balance at 60 * 0.5 = 30.
    EXPECT_NEAR(static_cast<double>(dust->particleCount()), 30, 2);
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndLetsParticlesDie) {
    Run(20);
    dust->Stop();
    EXPECT_FALSE(dust->isPlaying());
    const size_t live = dust->particleCount();
    EXPECT_GT(live, 0u);
    Run(1);
    EXPECT_LE(dust->particleCount(), live);
    // With the frame before, 32 frames or 0.53 s have passed since Stop, so even the youngest
    // particle has outlived its 0.5 s.
    Run(31);
    EXPECT_EQ(dust->particleCount(), 0u);
}

TEST_F(ParticleEmitterTest, EmissionOffKeepsPlayingWithoutNewParticles) {
    Run(20);
    dust->SetEmission(false);
    EXPECT_FALSE(dust->emissionEnabled);
    Run(31);
    // Switching emission off is not a stop: the emitter still plays, and new particles come as
    // soon as it is switched on, without another Play.
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_FALSE(dust->isEmitting());
    EXPECT_EQ(dust->particleCount(), 0u);
    dust->SetEmission(true);
    Run(6);
    EXPECT_GT(dust->particleCount(), 0u);
}

TEST_F(ParticleEmitterTest, PlayAndStopReachChildrenWhenAsked) {
    EXPECT_FALSE(child->isPlaying());
    dust->Play(false);
    EXPECT_FALSE(child->isPlaying());
    // Without an argument Play reaches the children too, and so does Stop below.
    dust->Play();
    EXPECT_TRUE(child->isPlaying());
    dust->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(dust->isPlaying());
}

TEST_F(ParticleEmitterTest, ARunThatDoesNotLoopEndsByItself) {
    dust->loop = false;
    dust->duration = 0.1f;
    dust->Play(false);
    Run(6);
    const size_t born = dust->particleCount();
    // 0.1 s at 60 per second gives 6 particles.
    EXPECT_NEAR(static_cast<double>(born), 6, 1);
    Run(6);
    EXPECT_EQ(dust->particleCount(), born);  // none dead yet, none new
    Run(30);
    // 42 frames are 0.7 s, past the 0.1 s of emission plus the 0.5 s of the last particle's life.
    EXPECT_EQ(dust->particleCount(), 0u);
    EXPECT_FALSE(dust->isPlaying());
}

}  // namespace
