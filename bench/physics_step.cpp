// The physics step's cost: 60 s of the first race car driving (3,000 steps of 0.02 s) on the
// first stage's ground, run as whole engine frames at 50 fps, against the same bodies,
// fixtures and joints cloned into a bare Box2D world and stepped in the same binary. The car
// comes from its race template with its game components switched off, so both sides step the
// same physics and nothing else: a tiny driver holds the rear motor at one steady speed on
// both. Target: the engine at most 1.1 times bare Box2D. Both runs should end in the same place.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/GameCatalog.h"
#include "content/TerrainGenerator.h"
#include "content/cars/CarTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/CloneWorld.h"
#include "support/FreshDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr int kFps = 50;
constexpr double kTarget = 1.1;
constexpr float kMotorSpeed =
    -540;  // degrees per second: a steady climb that does not flip the car

// Holds the driven wheel's motor at one speed every physics step, as the bare loop does.
class FullThrottle : public engine::Component {
  public:
    engine::Weak<engine::WheelJoint2D> joint;
    void FixedUpdate() override {
        if (engine::WheelJoint2D* j = joint.get())
            j->SetMotor({kMotorSpeed, j->motor().maxMotorTorque});
    }
};

// The first stage's ground and the first car, its game components (drive, pedals, tuning,
// counters, sound, effects) switched off, the physics and the driver left on.
struct Track {
    std::string dir = bench::FreshDir("hilldash-bench-physics");
    platform::LogCapture quiet;
    platform::Services services{dir, true};
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(kFps)};
    engine::GameObject* body = nullptr;

    Track() {
        engine.SetTargetFrameRate(kFps);
        const content::StageInfo& stage = content::GameCatalog::Get().stages().front();
        engine::GameObject* ground = engine.CreateObject("Terrain");
        ground->tag = "Ground";
        auto* chain = ground->AddComponent<engine::ChainCollider2D>();
        chain->points = content::GenerateTerrain(stage.terrain);
        chain->friction = stage.friction;
        content::RegisterCarTemplates(engine);
        engine::GameObject* car =
            engine.Instantiate(*engine.LoadTemplate(content::kCarTemplatePrefix + "0"));
        car->transform().SetPosition({0, content::HeightAt(chain->points, 0)});
        body = car->GetChild(0);
        for (engine::Component* c : car->GetComponentsInChildren<engine::Component>(true))
            if (!IsPhysics(c)) c->SetEnabled(false);
        auto* driver = body->AddComponent<FullThrottle>();
        for (engine::WheelJoint2D* j : body->GetComponentsInChildren<engine::WheelJoint2D>())
            if (j->useMotor()) driver->joint = j;
        engine::PhysicsWorld::Ensure(engine).Flush();  // bodies in before the clock starts
    }

    static bool IsPhysics(engine::Component* c) {
        return dynamic_cast<engine::Rigidbody2D*>(c) || dynamic_cast<engine::Collider2D*>(c) ||
               dynamic_cast<engine::WheelJoint2D*>(c);
    }
};

struct Outcome {
    double seconds = 0;  // stepping only, building excluded
    float x = 0;         // where the chassis ended, metres
};

Outcome RaceThroughEngine() {
    Track track;
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) track.engine.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, track.body->transform().position().x};
}

Outcome RaceBareBox2d() {
    Track track;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Ensure(track.engine);
    auto world = bench::CloneWorld(physics.box2d());
    b2Body* chassis = nullptr;
    b2WheelJoint* drive = nullptr;
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
        auto* wheel = static_cast<b2WheelJoint*>(j);
        if (wheel->IsMotorEnabled()) {
            drive = wheel;
            chassis = wheel->GetBodyA();
        }
    }
    const int velocityIterations = physics.velocityIterations,
              positionIterations = physics.positionIterations;
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        if (drive) drive->SetMotorSpeed(kMotorSpeed * engine::kDegToRad);
        world->Step(kStep, velocityIterations, positionIterations);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, chassis ? chassis->GetPosition().x : 0};
}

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
            "\n60 s of the race car (%d physics steps), engine frames / bare Box2D: %.2fx (target "
            "<= %.1f: %s)\n",
            kSteps, ratio, kTarget, ratio <= kTarget ? "met" : "MISSED");
        std::printf("chassis ended at x = %.2f m through the engine, %.2f m in bare Box2D\n",
                    totals.engineX, totals.bareX);
        std::printf("60 s of physics through the engine: %.1f ms, %.0fx faster than real time\n",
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
