// A headless run is deterministic: the same whole bot race, run twice in one process from
// fresh data folders, ends in the same state to the last bit: the scene, the clocks, every
// stored setting, and every physics body's pose and velocity. Nothing of the first run may
// leak into the second (no cache or class-wide list that outlives its engine).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/log.h"
#include "platform/services.h"
#include "support/TempDir.h"

namespace {

constexpr int kFps = 60;
constexpr int kRaceFrames = 120 * kFps;  // two minutes: the bot reaches targets and pickups

// Every float and double in exact hexadecimal, so "equal" means equal bits.
std::ostream& Exact(std::ostream& out) {
    return out << std::hexfloat;
}

void DumpSettings(std::ostream& out) {
    for (const platform::StoredSetting& s : platform::Prefs().Dump())
        out << s.key << " " << static_cast<int>(s.kind) << " " << s.intValue << " " << s.floatValue
            << " " << s.text << "\n";
}

void DumpBodies(std::ostream& out, engine::Engine& engine) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine);
    if (!physics) return;
    int count = 0;
    for (const b2Body* b = physics->box2d().GetBodyList(); b; b = b->GetNext(), ++count) {
        const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        out << "body " << count << " " << p.x << " " << p.y << " " << b->GetAngle() << " " << v.x
            << " " << v.y << " " << b->GetAngularVelocity() << " " << b->IsAwake() << "\n";
    }
    out << count << " bodies\n";
}

// One whole bot race on the first stage, as `hilldash --headless --bot --scene Level0` runs
// it, and the state it ends in.
std::string RaceAndDump() {
    testing_support::TempDir dir;
    platform::LogCapture quiet;
    platform::Services services(dir.path().string(), true);
    engine::Engine engine(std::make_unique<engine::SimulatedClock>(kFps));
    content::RegisterContent(engine);
    app::Runner runner(engine, {}, {});
    app::Options options;
    options.headless = true;
    options.bot = true;
    app::InstallModules(engine, options, runner.hooks());
    engine.LoadSceneNow("Level0");
    for (int i = 0; i < kRaceFrames && !engine.quitRequested(); ++i) engine.Frame();

    std::ostringstream out;
    Exact(out);
    out << engine.activeSceneName() << " frame " << engine.time().frameCount << " real "
        << engine.time().realtimeSinceStartup << " game " << engine.time().time << " scale "
        << engine.time().timeScale << "\n";
    DumpSettings(out);
    DumpBodies(out, engine);
    return out.str();
}

TEST(DeterminismTest, TheSameBotRaceTwiceEndsInTheSameStateBitForBit) {
    const std::string first = RaceAndDump();
    const std::string second = RaceAndDump();
    ASSERT_NE(first.find("body 0"), std::string::npos) << "the race has physics bodies:\n" << first;
    ASSERT_NE(first.find("ORV_COIN"), std::string::npos) << "the bot earned coins:\n" << first;
    EXPECT_EQ(first, second);
}

}  // namespace
