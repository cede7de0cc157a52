// A particle emitter drawn in the world (dust at the wheels, sparks): particles leave the
// emitter's position in world space at rate per second, fly at speed within a cone, fall
// with gravity, and grow and fade from their start to their end size and colour over their
// lifetime. Play starts emitting (a run of duration seconds, or endlessly with loop), Stop
// ends emitting and lets the live particles finish; SetEmission(false) pauses new particles
// while the emitter keeps playing. Particles advance in the animation step with game time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawableComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleEmitter : public DrawableComponent, public Animatable {
  public:
    /// New particles per second while emitting.
    float rate = 20;
    /// Seconds each particle lives.
    float lifetime = 1;
    /// Starting speed, metres per second.
    float speed = 2;
    /// Direction of emission, degrees counter-clockwise from +x, in world axes.
    float angle = 90;
    /// Full width of the emission cone, degrees.
    float spread = 40;
    /// Acceleration of every particle, metres per second squared (world axes).
    Vec2 gravity{0, 0};
    /// Size at birth and at death, metres.
    float startSize = 0.25f;
    float endSize = 0.5f;
    /// Colour at birth and at death (alpha fades).
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Particles start anywhere within this distance of the emitter, metres.
    float shapeRadius = 0;
    /// True: emits until stopped; false: emits for duration seconds per Play.
    bool loop = true;
    /// Seconds of emission of one Play when not looping.
    float duration = 1;
    /// True: starts playing each time it is enabled.
    bool playOnAwake = true;
    /// At most this many live particles.
    int maxParticles = 256;
    /// Picture of one particle (none: a plain square).
    std::shared_ptr<Texture> texture;
    /// Seed of the emitter's own random numbers (runs repeat exactly).
    uint32_t seed = 12345;
    /// False: no new particles, while the emitter may still be playing.
    bool emissionEnabled = true;

    /// Starts emitting (again from the start of a run), on children's emitters too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives. Children's emitters too.
    void Stop(bool withChildren = true);
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Switches emission on or off without stopping.
    void SetEmission(bool enabled) { emissionEnabled = enabled; }
    /// Emits count particles at once.
    void Emit(int count);
    /// True from Play until Stop (or until a run that does not loop has ended and its
    /// particles are gone).
    bool isPlaying() const { return playing_; }
    /// True while new particles come out.
    bool isEmitting() const;
    /// Live particles.
    size_t particleCount() const { return particles_.size(); }

    void Animate(const TimeState& time) override;
    void DrawWorld(const Camera& camera, RenderBackend& backend) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float spin = 0;  ///< the quad's fixed turn, degrees
    };
    void Step(float dt);
    void Spawn(Vec2 at);
    float Random();
    std::vector<ParticleEmitter*> Family(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool registered_ = false;
    float runTime_ = 0;
    float emitCredit_ = 0;
    uint32_t rng_ = 0;
    bool seeded_ = false;
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
