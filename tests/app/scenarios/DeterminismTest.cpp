// A headless run is deterministic: the same whole bot race, run twice in one process from
// fresh data folders, ends in the same state to the last bit: the scene, the clocks, every
// stored setting, and every physics body's pose and velocity. Nothing of the first run may
// leak into the second (no cache or class-wide list that outlives its engine). And the race is
// the one it was: a hash of every body's pose and velocity after every frame is pinned, so a
// change in the physics results (of any build: this test runs in the release and the sanitizer
// builds) fails here until it is renewed on purpose.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// The race's golden hash. To renew it on purpose (a new Box2D, car tuning, the math functions
// the simulation uses), run `build/release/test_scenarios --gtest_filter='DeterminismTest.*'`
// and put here the hash its failure prints, saying in the commit why the race changed.
constexpr std::uint64_t kGoldenRaceHash = 0x78abbef2a9c69dd2;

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

// FNV-1a over the bits of every body's pose and velocity, in the world's order.
class RaceHash {
  public:
    void Add(engine::Engine& engine) {
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine);
        if (!physics) return;
        for (const b2Body* b = physics->box2d().GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            for (float f : {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()}) Add(f);
        }
    }
    std::uint64_t value() const { return value_; }

  private:
    void Add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value_ ^= (bits >> (8 * i)) & 0xffu;
            value_ *= 0x100000001b3u;
        }
    }
    std::uint64_t value_ = 0xcbf29ce484222325u;
};

struct RaceEnd {
    std::string state;   ///< the state the race ends in, exactly
    std::uint64_t hash;  ///< every body after every frame
};

// One whole bot race on the first stage, as `hilldash --headless --bot --scene Level0` runs
// it, and the state it ends in.
RaceEnd RaceAndDump() {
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
    RaceHash hash;
    for (int i = 0; i < kRaceFrames && !engine.quitRequested(); ++i) {
        engine.Frame();
        hash.Add(engine);
    }

    std::ostringstream out;
    Exact(out);
    out << engine.activeSceneName() << " frame " << engine.time().frameCount << " real "
        << engine.time().realtimeSinceStartup << " game " << engine.time().time << " scale "
        << engine.time().timeScale << "\n";
    DumpSettings(out);
    DumpBodies(out, engine);
    return {out.str(), hash.value()};
}

TEST(DeterminismTest, TheSameBotRaceTwiceEndsInTheSameStateBitForBit) {
    const RaceEnd first = RaceAndDump();
    const RaceEnd second = RaceAndDump();
    ASSERT_NE(first.state.find("body 0"), std::string::npos) << "the race has physics bodies:\n"
                                                             << first.state;
    ASSERT_NE(first.state.find("ORV_COIN"), std::string::npos) << "the bot earned coins:\n"
                                                               << first.state;
    EXPECT_EQ(first.state, second.state);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.hash, kGoldenRaceHash)
        << "the bot race is not the race it was: hash 0x" << std::hex << first.hash
        << ". If the change in physics is meant, renew kGoldenRaceHash with it.";
}

}  // namespace
