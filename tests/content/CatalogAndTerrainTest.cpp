/*
 * Checks the ground generated for each stage and the catalog of stages and cars read from JSON.
 * The terrain tests measure the generated points directly. The catalog tests look at the shipped
 * data, then feed FromJson broken or sparse text and compare both the resulting values and the
 * logged reasons. Tests that use GameCatalog::Get() create an engine first, because the catalog is
 * held for that engine's run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "content/GameCatalog.h"
#include "content/TerrainGenerator.h"
#include "engine/core/Engine.h"
#include "platform/files.h"
#include "platform/log.h"

using namespace content;

namespace {

// The path is relative to the assets folder. A file that cannot be opened yields an empty string,
// not an error.
std::string ReadAssetText(const std::string& relative) {
    std::ifstream in(platform::AssetsDir() + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TerrainTest, SameSeedSameGroundAndNoWalls) {
    engine::Engine engine;  // the catalog is read once for the engine's run
    for (const StageInfo& stage : GameCatalog::Get().stages()) {
        const auto a = GenerateTerrain(stage.terrain);
        const auto b = GenerateTerrain(stage.terrain);
        ASSERT_EQ(a.size(), b.size());
        // Compared exactly, without a tolerance: the same parameters must give the same points to
        // the last bit.
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << stage.name;
        EXPECT_NEAR(HeightAt(a, 0), 0, 1e-4) << "the car starts on the ground";
        EXPECT_GE(a.back().x, stage.length) << "the ground runs past the finish";
        // The steepest angle between neighbouring points, with climbs and drops counted alike: 1 m
        // up or down over 1 m along is 45 degrees. Two points at the same x but different heights
        // would read as 90, which is how a wall would be caught. The extra 0.01 below allows for
        // rounding.
        float steepest = 0;
        for (size_t i = 1; i < a.size(); ++i) {
            const float deg =
                std::atan2(std::fabs(a[i].y - a[i - 1].y), a[i].x - a[i - 1].x) * engine::kRadToDeg;
            steepest = std::max(steepest, deg);
        }
        EXPECT_LE(steepest, stage.terrain.maxSlopeDegrees + 0.01f) << stage.name;
        EXPECT_NEAR(SlopeAt(a, 10), 0, 0.5) << "the start is flat";
    }
}

TEST(TerrainTest, HillsGrowAlongTheStage) {
    TerrainParams p;
    p.amplitude = 2;
    p.amplitudeGrowth = 20;
    const auto pts = GenerateTerrain(p);
    // Height between the lowest and highest point in a stretch. Both stretches measured below are
    // 800 m long, so the later one is not favoured by having more road in which to find a peak.
    auto range = [&](float from, float to) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& pt : pts)
            if (pt.x >= from && pt.x <= to) lo = std::min(lo, pt.y), hi = std::max(hi, pt.y);
        return hi - lo;
    };
    EXPECT_GT(range(2600, 3400), 2 * range(100, 900));
}

TEST(CatalogTest, ShippedDataHasFourStagesAndSixCars) {
    engine::Engine engine;
    const auto& c = GameCatalog::Get();
    ASSERT_GE(c.stages().size(), 4u);
    ASSERT_GE(c.cars().size(), 6u);
    for (const auto& car : c.cars()) {
        // Exactly 11 here, where the other tables may be longer: the race reads this one backwards
        // as 10 minus the suspension level, so its length fixes which entry each level gets.
        EXPECT_EQ(car.rotateBalanceUpgrade.size(), 11u) << car.name;
        // Every level a row can buy has an entry in the race's table of that attribute.
        EXPECT_GE(car.engineUpgrade.size(), car.TunePrices(TuneKey::engine).size() + 1) << car.name;
        // The extra entry is for level 0, which a car has without buying anything: ten prices lead
        // to levels 0 to 10 and need eleven entries.
        EXPECT_GE(car.rotateUpgrade.size(), car.TunePrices(TuneKey::suspension).size() + 1)
            << car.name;
        EXPECT_GE(car.fuelUpgrade.size(), car.TunePrices(TuneKey::fuel).size() + 1) << car.name;
        EXPECT_GE(car.speedUpgrade.size(), car.TunePrices(TuneKey::speed).size() + 1) << car.name;
    }
    EXPECT_EQ(c.Stage(0)->levelBonus.size(), 5u);
    // An unknown index gives null, not a default stage, so a caller has to check the result.
    EXPECT_EQ(c.Stage(99), nullptr);
}

TEST(CatalogTest, MalformedFilesFallBackAndSayWhy) {
    platform::LogCapture log;
    // The stages text cannot be parsed at all, while the cars text is valid JSON with bad values.
    // The car is therefore kept, and each bad value is replaced and reported by itself: the
    // two-entry engine table becomes one of 11.
    auto c =
        GameCatalog::FromJson("{ not json", R"({"cars": [{"name": "Odd", "engineUpgrade": [1, 2],
                                                              "color": "blue", "body": {"mass": "heavy"}}]})");
    EXPECT_EQ(c.stages().size(), 1u) << "a default stage keeps the game playable";
    ASSERT_EQ(c.cars().size(), 1u);
    EXPECT_EQ(c.cars()[0].engineUpgrade.size(), 11u);
    EXPECT_TRUE(log.Contains("stages.json is not valid JSON"));
    EXPECT_TRUE(log.Contains("\"engineUpgrade\" needs 11 entries"));
    EXPECT_TRUE(log.Contains("\"color\" is not a colour"));
    EXPECT_TRUE(log.Contains("\"mass\" has the wrong type"));
    // Five digits do not make whole pairs. With eight, the last pair is the alpha: hex 80 is 128
    // out of 255.
    EXPECT_FALSE(ParseHexColor("#12345").has_value());
    EXPECT_EQ(ParseHexColor("#ff000080")->a, 128 / 255.0f);
}

TEST(CatalogTest, AMissingKeyIsLoggedAndMeansWhatTheStarterCarOrStageHasThere) {
    engine::Engine engine;  // the shipped catalog is read once for the engine's run
    platform::LogCapture log;
    const GameCatalog bare = GameCatalog::FromJson(R"({"stages": [{"name": "Green Hills"}]})",
                                                   R"({"cars": [{"name": "Hill Hopper"}]})");
    const GameCatalog& shipped = GameCatalog::Get();
    CarInfo car = bare.cars()[0];
    // The price is copied across first, which takes it out of the comparison; the rest has to
    // match through the defaults alone.
    car.price = shipped.Car(0)->price;
    EXPECT_TRUE(car == *shipped.Car(0)) << "a car that says nothing drives as the first car";
    EXPECT_TRUE(bare.stages()[0] == *shipped.Stage(0)) << "a stage that says nothing is the first";
    EXPECT_EQ(bare.nitroPrices(), shipped.nitroPrices());
    EXPECT_TRUE(log.Contains("Catalog: car 0 has no \"motorTorque\"; using 1980"));
    EXPECT_TRUE(log.Contains("Catalog: car 0 has no \"centerOfMass\"; using ["));
    EXPECT_TRUE(log.Contains("Catalog: stage 0 has no \"length\"; using 3700"));
    EXPECT_TRUE(log.Contains("Catalog: stage 0 has no \"winnerAwardedCoins\"; using 30000"));
    EXPECT_TRUE(log.Contains("Catalog: stage 0 has no \"terrain\"; using its defaults"));

    // The shipped files name every key.
    platform::LogCapture quiet;
    // Get() returns the catalog already read for this engine, so the files are parsed afresh here
    // for any complaint about them to land in the new capture.
    const GameCatalog reread =
        GameCatalog::FromJson(ReadAssetText("data/stages.json"), ReadAssetText("data/cars.json"));
    EXPECT_FALSE(quiet.Contains("Catalog:"));
    EXPECT_EQ(reread.cars().size(), shipped.cars().size());
}

}  // namespace
