// The game's stage and car data, read from assets/data/stages.json and cars.json: lengths,
// awards, level bonuses, terrain and look of each stage; body, wheels, suspension, motor and
// tuning tables of each car; the prices. A file that is missing or malformed is reported in
// the debug log and the built-in defaults keep the game playable.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/TerrainGenerator.h"
#include "data/PulledRecordBounds.h"
#include "data/TuneKey.h"
#include "engine/core/Math.h"
#include "race/StageDefaults.h"

namespace content {

// A member's default is the first stage's or the first car's shipped value, so an entry that
// leaves a key out gets what the starter stage or car has there (and the catalog logs it).

struct StageTheme {
    engine::Color skyTop = engine::Color::Rgb(63, 143, 224);
    engine::Color skyBottom = engine::Color::Rgb(191, 230, 255);
    engine::Color ground = engine::Color::Rgb(122, 82, 48);
    engine::Color groundDark = engine::Color::Rgb(85, 56, 32);
    engine::Color edge = engine::Color::Rgb(93, 187, 58);
    engine::Color edgeDark = engine::Color::Rgb(63, 143, 39);
    engine::Color hillsFar = engine::Color::Rgb(143, 199, 160);
    engine::Color hillsNear = engine::Color::Rgb(94, 168, 111);
    std::string decor = "trees";  ///< "trees", "cacti", "pines", "craters"
    bool operator==(const StageTheme&) const = default;
};

struct StageInfo {
    int id = 0;
    std::string name;                                             ///< "Stage " + id when unnamed
    float length = kDefaultLevelLength;                           ///< metres to the finish
    int winnerAwardedCoins = kDefaultWinnerAwardedCoins;          ///< coins for finishing
    std::vector<int> levelBonus = {500, 1000, 2000, 3000, 5000};  ///< one bonus per level target
    int price = 0;                                                ///< coins to unlock
    TerrainParams terrain{.seed = 1201};
    float friction = 1;                                ///< ground friction
    float gravityScale = 1;                            ///< 1 on Earth; lower on the moon
    float coinSpacing = 45;                            ///< metres between coin groups
    std::vector<float> fuelSpacing = {420, 480, 540};  ///< metres between fuel cans (cycled)
    StageTheme theme;
    bool operator==(const StageInfo&) const = default;
};

struct WheelInfo {
    float radius = 0.924f;                 ///< metres
    float mass = 18;                       ///< kilograms
    engine::Vec2 rear = {-1.5f, -0.924f};  ///< wheel centre relative to the body, metres
    engine::Vec2 front = {1.716f, -0.924f};
    float frequency = 4.2f;  ///< suspension frequency, Hz
    float damping = 0.7f;    ///< suspension damping ratio
    float friction = 1.3f;   ///< tyre friction
    bool operator==(const WheelInfo&) const = default;
};

struct CarInfo {
    int id = 0;
    std::string name;            ///< "Car " + id when unnamed
    int price = 0;               ///< coins to unlock
    std::string style = "jeep";  ///< the art: "jeep", "buggy", "coupe", "truck", "rover", "sport"
    engine::Color color = engine::Color::Rgb(224, 69, 43);
    float bodyWidth = 5.06f, bodyHeight = 1.364f;  ///< metres
    float bodyMass = 190;                          ///< kilograms
    /// Chassis outline, metres, counter-clockwise, centred on the body.
    std::vector<engine::Vec2> bodyShape = {{-2.53f, -0.396f}, {2.53f, -0.396f}, {2.53f, 0.264f},
                                           {1.21f, 0.44f},    {0.55f, 0.968f},  {-1.32f, 0.968f},
                                           {-2.53f, 0.484f}};
    WheelInfo wheels;
    float motorTorque = 1980;  ///< maximum wheel-motor torque, N·m
    /// Where the body carries its weight, metres in the body's frame, before the suspension
    /// tuning lowers it.
    engine::Vec2 centerOfMass = {0, -0.8f};
    float nitroThrust = 1627;  ///< nitro push, newtons along the car's axis
    // Tuning tables by level 0..10 (rotateBalanceUpgrade is read backwards).
    std::vector<float> engineUpgrade = {820,  900,  970,  1050, 1120, 1200,
                                        1270, 1350, 1420, 1490, 1570};
    std::vector<float> speedUpgrade = {14,    14.8f, 15.6f, 16.4f, 17.2f, 18,
                                       18.8f, 19.6f, 20.4f, 21.2f, 22};
    std::vector<float> rotateUpgrade = {560,  824,  1088, 1352, 1616, 1880,
                                        2144, 2408, 2672, 2936, 3200};
    std::vector<float> rotateBalanceUpgrade = {1040, 992, 944, 896, 848, 800,
                                               752,  704, 656, 608, 560};
    std::vector<float> fuelUpgrade = {0.17f,  0.187f, 0.204f, 0.221f, 0.238f, 0.255f,
                                      0.272f, 0.289f, 0.306f, 0.323f, 0.34f};
    /// Coin price of each level step of the engine, suspension, fuel and speed rows, in that
    /// order (entry k buys level k + 1; at most 10 steps).
    std::array<std::vector<int>, 4> tunePrices = {
        std::vector<int>{10000, 20000, 35000, 50000, 70000, 95000, 125000, 160000, 200000, 250000},
        std::vector<int>{8000, 16000, 28000, 40000, 56000, 76000, 100000, 128000, 160000, 200000},
        std::vector<int>{6000, 12000, 21000, 30000, 42000, 57000, 75000, 96000, 120000, 150000},
        std::vector<int>{9000, 18000, 31500, 45000, 63000, 85500, 112500, 144000, 180000, 225000}};
    bool operator==(const CarInfo&) const = default;

    /// The price steps of one tuning row (nitro has none here: its prices are the catalog's).
    const std::vector<int>& TunePrices(TuneKey key) const;
};

class GameCatalog {
  public:
    /// The catalog read from the asset folder, once for the current engine (on first use).
    static const GameCatalog& Get();
    /// A catalog from the two files' texts; problems are reported and defaults fill in.
    static GameCatalog FromJson(const std::string& stagesJson, const std::string& carsJson);

    const std::vector<StageInfo>& stages() const { return stages_; }
    const std::vector<CarInfo>& cars() const { return cars_; }
    /// Coin price of the next nitro charge by the number owned (its size is the most charges
    /// one can buy).
    const std::vector<int>& nitroPrices() const { return nitroPrices_; }
    /// The stage with that id, or null.
    const StageInfo* Stage(int id) const;
    /// The car with that id, or null.
    const CarInfo* Car(int id) const;
    /// The bounds of what a record from the game server may store: these cars with their
    /// tuning tables (nitro: the nitro prices) and these stages with their level targets.
    RecordLimits recordLimits() const;

  private:
    std::vector<StageInfo> stages_;
    std::vector<CarInfo> cars_;
    std::vector<int> nitroPrices_ = {3000,  4000,  5000,  6500,  8000,
                                     10000, 12000, 15000, 18000, 22000};
};

/// "#rrggbb" or "#rrggbbaa" as a colour; nullopt when malformed.
std::optional<engine::Color> ParseHexColor(const std::string& text);

}  // namespace content
