// A whole 60 s headless race on "Level0" with the bot driving (the engine, the car, the race
// manager and its display, pickups, camera and effects), against the same bodies, fixtures and
// wheel joints cloned into a bare Box2D world and stepped 3,000 times, in the same binary.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

constexpr int kFps = 60;
constexpr int kFrames = 60 * kFps;  // 60 s of race: 3,000 physics steps
constexpr int kSteps = 3000;

struct RaceRig {
    std::string dir = (std::filesystem::temp_directory_path() / "hilldash-bench-race").string();
    platform::LogCapture quiet;
    std::unique_ptr<platform::Services> services;
    std::unique_ptr<engine::Engine> engine;

    RaceRig() {
        std::filesystem::remove_all(dir);
        services = std::make_unique<platform::Services>(dir, true);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::SimulatedClock>(kFps));
        content::RegisterContent(*engine);
        app::Options options;
        options.headless = true;
        options.bot = true;
        app::RunnerHooks hooks;
        app::InstallModules(*engine, options, hooks);
        engine->LoadSceneNow("Level0");
        engine->Frame();  // bodies enter the world on the first step
    }
};

// Copies every body, fixture and wheel joint of source into a new world.
std::unique_ptr<b2World> CloneWorld(b2World& source) {
    auto world = std::make_unique<b2World>(source.GetGravity());
    std::map<b2Body*, b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint) continue;
        auto* w = static_cast<b2WheelJoint*>(j);
        b2WheelJointDef def;
        def.bodyA = bodies[w->GetBodyA()];
        def.bodyB = bodies[w->GetBodyB()];
        def.localAnchorA = w->GetLocalAnchorA();
        def.localAnchorB = w->GetLocalAnchorB();
        def.localAxisA = w->GetLocalAxisA();
        def.enableMotor = w->IsMotorEnabled();
        def.motorSpeed = w->GetMotorSpeed() != 0 ? w->GetMotorSpeed() : -25.0f;
        def.maxMotorTorque = w->GetMaxMotorTorque();
        def.stiffness = w->GetStiffness();
        def.damping = w->GetDamping();
        world->CreateJoint(&def);
    }
    return world;
}

double RaceSeconds(int frames) {
    RaceRig rig;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) rig.engine->Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BareSeconds() {
    RaceRig rig;
    auto world = CloneWorld(engine::PhysicsWorld::Of(*rig.engine)->box2d());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world->Step(0.02f, 8, 3);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double raceSeconds = 0, bareSeconds = 0;

void BM_Race60s(benchmark::State& state) {
    for (auto _ : state) {
        const double s = RaceSeconds(kFrames);
        state.SetIterationTime(s);
        raceSeconds = raceSeconds == 0 ? s : std::min(raceSeconds, s);
    }
}
BENCHMARK(BM_Race60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareBox2dSameBodies(benchmark::State& state) {
    for (auto _ : state) {
        const double s = BareSeconds();
        state.SetIterationTime(s);
        bareSeconds = bareSeconds == 0 ? s : std::min(bareSeconds, s);
    }
}
BENCHMARK(BM_BareBox2dSameBodies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (raceSeconds > 0 && bareSeconds > 0) {
        std::printf(
            "\n60 s bot race on Level0 (best of 5): %.1f ms, %.0fx faster than real time "
            "(target >= 1000x)\n",
            raceSeconds * 1000, 60.0 / raceSeconds);
        std::printf(
            "the same bodies in bare Box2D, 3000 steps: %.1f ms; whole race / bare physics: %.2fx "
            "(target <= 1.5x)\n",
            bareSeconds * 1000, raceSeconds / bareSeconds);
    }
    return 0;
}
