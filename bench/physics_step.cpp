// The physics step's cost: 60 s of the sandbox car (full throttle, 3,000 steps of 0.02 s) on
// the sandbox terrain, run as whole engine frames at 50 fps, against the same bodies,
// fixtures and joints built and stepped by bare Box2D in the same binary. Target: the
// engine at most 1.3 times bare Box2D. Both runs should end with the car in the same place.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/sandbox/SandboxDriver.h"
#include "content/sandbox/SandboxTrack.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using content::kSandboxCar;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr int kFps = 50;
constexpr double kTarget = 1.3;
const engine::Vec2 kStart{0, kSandboxCar.wheelRadius + 0.05f};

struct Outcome {
    double seconds = 0;  // stepping only, building excluded
    float x = 0;         // where the chassis ended, metres
};

// ---------------------------------------------------------------- through the engine

Outcome RaceThroughEngine() {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(kFps)};
    engine.SetTargetFrameRate(kFps);
    content::BuildSandboxTerrain(engine);
    const content::SandboxCar car = content::BuildSandboxCar(engine, kStart);
    car.driver->throttle = 1;
    engine::PhysicsWorld::Ensure(engine).Flush();  // bodies in before the clock starts
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) engine.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, car.body->transform().position().x};
}

// ---------------------------------------------------------------- bare Box2D

// The mass set on a body, as the engine's rigid body sets it: densities only share it out.
void SetMass(b2Body* body, float mass, const b2Vec2* center) {
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    b2Vec2 c = data.center;
    float central = data.I - data.mass * b2Dot(c, c);
    central *= mass / data.mass;
    data.mass = mass;
    if (center) c = *center;
    data.I = central + mass * b2Dot(c, c);
    data.center = c;
    body->SetMassData(&data);
}

b2Body* DynamicBody(b2World& world, b2Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.angularDamping = 0.05f;
    return world.CreateBody(&def);
}

void AddFixture(b2Body* body, const b2Shape& shape, float friction) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction;
    def.density = 1;
    body->CreateFixture(&def);
}

b2Body* Wheel(b2World& world, b2Vec2 at) {
    b2Body* wheel = DynamicBody(world, at);
    b2CircleShape tyre;
    tyre.m_radius = kSandboxCar.wheelRadius;
    AddFixture(wheel, tyre, kSandboxCar.tyreFriction);
    SetMass(wheel, kSandboxCar.wheelMass, nullptr);
    return wheel;
}

b2WheelJoint* Axle(b2World& world, b2Body* body, b2Body* wheel, engine::Vec2 anchor, bool motor) {
    const float axis = 90 * engine::kDegToRad;
    b2WheelJointDef def;
    def.bodyA = body;
    def.bodyB = wheel;
    def.localAnchorA.Set(anchor.x, anchor.y);
    def.localAnchorB = wheel->GetLocalPoint(body->GetWorldPoint(def.localAnchorA));
    def.localAxisA = body->GetLocalVector({std::cos(axis), std::sin(axis)});
    def.localAxisA.Normalize();
    def.enableMotor = motor;
    def.maxMotorTorque = motor ? kSandboxCar.motorTorque : 10000;
    auto* joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, kSandboxCar.suspensionFrequency,
                      kSandboxCar.suspensionDamping, body, wheel);
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
    return joint;
}

b2Body* Terrain(b2World& world) {
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    // Box2D's chains collide from the right of their order: surface points run right to left.
    std::vector<b2Vec2> points;
    for (engine::Vec2 p : content::SandboxTerrainPoints()) points.emplace_back(p.x, p.y);
    std::vector<b2Vec2> reversed(points.rbegin(), points.rend());
    b2ChainShape chain;
    chain.CreateChain(reversed.data(), static_cast<int32>(reversed.size()),
                      reversed[0] + (reversed[0] - reversed[1]),
                      reversed.back() + (reversed.back() - reversed[reversed.size() - 2]));
    b2FixtureDef fixture;
    fixture.shape = &chain;
    fixture.friction = kSandboxCar.groundFriction;
    ground->CreateFixture(&fixture);
    return ground;
}

Outcome RaceBareBox2d() {
    b2World world(b2Vec2(0, -9.81f));
    const engine::Vec2 centre = kStart - kSandboxCar.rearAnchor;
    b2Body* body = DynamicBody(world, {centre.x, centre.y});
    const float hx = 0.5f * kSandboxCar.bodySize.x, hy = 0.5f * kSandboxCar.bodySize.y;
    const b2Vec2 corners[] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2PolygonShape chassis;
    chassis.Set(corners, 4);
    AddFixture(body, chassis, kSandboxCar.bodyFriction);
    const b2Vec2 center(kSandboxCar.centerOfMass.x, kSandboxCar.centerOfMass.y);
    SetMass(body, kSandboxCar.bodyMass, &center);
    const engine::Vec2 rearAt = centre + kSandboxCar.rearAnchor;
    const engine::Vec2 frontAt = centre + kSandboxCar.frontAnchor;
    b2Body* rear = Wheel(world, {rearAt.x, rearAt.y});
    b2Body* front = Wheel(world, {frontAt.x, frontAt.y});
    Terrain(world);
    b2WheelJoint* drive = Axle(world, body, rear, kSandboxCar.rearAnchor, true);
    Axle(world, body, front, kSandboxCar.frontAnchor, false);

    const float throttle = 1;
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        drive->SetMotorSpeed(-throttle * kSandboxCar.topMotorSpeed * engine::kDegToRad);
        world.Step(kStep, 8, 3);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, body->GetPosition().x};
}

// ---------------------------------------------------------------- benchmarks

struct Totals {
    double engine = 0;
    double bare = 0;
    float engineX = 0;
    float bareX = 0;
    int runs = 0;
} totals;

void BM_Race60sThroughEngine(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RaceThroughEngine().seconds);
}
BENCHMARK(BM_Race60sThroughEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Race60sBareBox2d(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RaceBareBox2d().seconds);
}
BENCHMARK(BM_Race60sBareBox2d)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both races in turns, so the machine's noise falls on both alike; the ratio comes from here.
void BM_Race60sSideBySide(benchmark::State& state) {
    double ours = 0, bare = 0;
    int n = 0;
    for (auto _ : state) {
        const bool oursFirst = n % 2 == 0;
        const Outcome a = oursFirst ? RaceThroughEngine() : RaceBareBox2d();
        const Outcome b = oursFirst ? RaceBareBox2d() : RaceThroughEngine();
        const Outcome& e = oursFirst ? a : b;
        const Outcome& r = oursFirst ? b : a;
        ours += e.seconds;
        bare += r.seconds;
        totals.engineX = e.x;
        totals.bareX = r.x;
        state.SetIterationTime(e.seconds + r.seconds);
        ++n;
    }
    totals.engine += ours;
    totals.bare += bare;
    totals.runs += n;
    state.counters["engine_ms"] = ours / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_Race60sSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (totals.engine <= 0 || totals.bare <= 0) return;
        const double ratio = totals.engine / totals.bare;
        std::printf(
            "\n60 s race (%d physics steps), engine frames / bare Box2D: %.2fx (target <= %.1f: "
            "%s)\n",
            kSteps, ratio, kTarget, ratio <= kTarget ? "met" : "MISSED");
        std::printf("chassis ended at x = %.2f m through the engine, %.2f m in bare Box2D\n",
                    totals.engineX, totals.bareX);
        std::printf("one 60 s race through the engine: %.1f ms, %.0fx faster than real time\n",
                    totals.engine / totals.runs * 1000, 60.0 * totals.runs / totals.engine);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
