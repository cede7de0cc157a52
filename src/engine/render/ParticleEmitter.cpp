/*
 * Simulates short-lived particles in world space and draws them as one batch of quads. Play, Stop
 * and the emission switch only change state; births, motion and deaths happen in Step, while Emit
 * spawns at once. Step runs from Animate when the emitter registered with a renderer and from
 * LateUpdate otherwise, with registered_ choosing between them so time is not advanced twice.
 * DrawWorld reads the particles and rebuilds the vertex and index buffers on every call.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

std::vector<ParticleEmitter*> ParticleEmitter::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleEmitter>(true);
}

void ParticleEmitter::Play(bool withChildren) {
    for (ParticleEmitter* e : Family(withChildren)) {
        e->playing_ = true;
        e->runTime_ = 0;
        e->emitCredit_ = 0;
        e->hasLastPosition_ = false;
    }
}

void ParticleEmitter::Stop(bool withChildren) {
    for (ParticleEmitter* e : Family(withChildren)) e->playing_ = false;
}

bool ParticleEmitter::isEmitting() const {
    return playing_ && emissionEnabled && (loop || runTime_ < duration);
}

// A xorshift generator whose low 24 bits give a value from 0 up to, but not including, 1. Zero
// would stay zero forever, hence the replacement of a zero seed. Play does not reseed, so a second
// run continues the sequence.
float ParticleEmitter::Random() {
    if (!seeded_) {
        rng_ = seed ? seed : 1;
        seeded_ = true;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ & 0xFFFFFFu) / float(0x1000000);
}

void ParticleEmitter::Spawn(Vec2 at) {
    // A full emitter drops the birth before drawing any random numbers.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    const float a = (angle + (Random() - 0.5f) * spread) * kDegToRad;
    const float s = speed * (0.7f + 0.6f * Random());
    p.velocity = {std::cos(a) * s, std::sin(a) * s};
    // The square root spreads births evenly over the disc's area; a plain random radius would
    // crowd the centre.
    const float ra = Random() * 2 * kPi, rr = shapeRadius * std::sqrt(Random());
    p.position = at + Vec2(std::cos(ra) * rr, std::sin(ra) * rr);
    p.spin = Random() * 90;
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    const Vec2 at = transform().position().xy();
    for (int i = 0; i < count; ++i) Spawn(at);
}

void ParticleEmitter::Step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // The dead go before births, making room under maxParticles.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

    const Vec2 here = transform().position().xy();
    const Vec2 from = hasLastPosition_ ? lastPosition_ : here;
    if (isEmitting() && dt > 0) {
        // Fractions of a particle carry over: rate 20 and dt 0.125 give 2.5, so two are born and
        // 0.5 waits; the next step reaches 3 and three are born.
        emitCredit_ += rate * dt;
        const int count = static_cast<int>(emitCredit_);
        emitCredit_ -= count;
        // Spread the births along the way the emitter moved, so a fast car leaves a trail.
        for (int i = 0; i < count; ++i) Spawn(from + (here - from) * ((i + 1.0f) / count));
    }
    // Recorded even while not emitting, so resumed emission does not streak from an old position.
    lastPosition_ = here;
    hasLastPosition_ = true;
    runTime_ += dt;
    // Emission ends at duration, but playing_ holds until the last particle has died.
    if (playing_ && !loop && runTime_ >= duration && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Animate(const TimeState& time) {
    Step(time.deltaTime);
}

void ParticleEmitter::DrawWorld(const Camera& camera, RenderBackend& backend) {
    if (particles_.empty()) return;
    const Affine2 m = camera.WorldToScreenMatrix();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1;
        const float half = Lerp(startSize, endSize, t) / 2;
        const Color c = Lerp(startColor, endColor, t);
        // Fully faded particles add no geometry, so the buffers can still be empty after the loop.
        if (c.a <= 0) continue;
        const float r = p.spin * kDegToRad;
        const Vec2 ax(std::cos(r) * half, std::sin(r) * half), ay(-ax.y, ax.x);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({m.Apply(p.position - ax + ay), c, {0, 0}});
        vertices_.push_back({m.Apply(p.position + ax + ay), c, {1, 0}});
        vertices_.push_back({m.Apply(p.position + ax - ay), c, {1, 1}});
        vertices_.push_back({m.Apply(p.position - ax - ay), c, {0, 1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (vertices_.empty()) return;
    const TextureHandle handle = texture ? texture->HandleFor(backend) : 0;
    backend.DrawGeometry(handle, vertices_, indices_);
}

void ParticleEmitter::OnEnable() {
    DrawableComponent::OnEnable();
    if (Renderer* renderer = Renderer::Of(engine())) {
        renderer->Register(static_cast<Animatable*>(this));
        registered_ = true;
    }
    // Starts this emitter alone, leaving child emitters to their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
    DrawableComponent::OnDisable();
    if (registered_) Renderer::Of(engine())->Unregister(static_cast<Animatable*>(this));
    registered_ = false;
    particles_.clear();
    playing_ = false;
}

// Without a renderer (a bare engine in a test) the emitter steps itself after Update.
void ParticleEmitter::LateUpdate() {
    if (!registered_) Step(engine().time().deltaTime);
}

}  // namespace engine
