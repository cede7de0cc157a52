// The game's stage and car data, read from assets/data/stages.json and cars.json: lengths,
// awards, level bonuses, terrain and look of each stage; body, wheels, suspension, motor and
// tuning tables of each car; the prices. A file that is missing or malformed is reported in
// the debug log and the built-in defaults keep the game playable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/TerrainGenerator.h"
#include "engine/core/Math.h"

namespace content {

struct StageTheme {
    engine::Color skyTop, skyBottom, ground, groundDark, edge, edgeDark, hillsFar, hillsNear;
    std::string decor;  ///< "trees", "cacti", "pines", "craters"
};

struct StageInfo {
    int id = 0;
    std::string name;
    float length = 3700;               ///< metres to the finish
    int winnerAwardedCoins = 30000;    ///< coins for finishing
    std::vector<int> levelBonus;       ///< one bonus per level target
    int price = 0;                     ///< coins to unlock
    TerrainParams terrain;
    float friction = 1;                ///< ground friction
    float gravityScale = 1;            ///< 1 on Earth; lower on the moon
    float coinSpacing = 45;            ///< metres between coin groups
    std::vector<float> fuelSpacing;    ///< metres between fuel cans (cycled)
    StageTheme theme;
};

struct WheelInfo {
    float radius = 0.42f;    ///< metres
    float mass = 18;         ///< kilograms
    engine::Vec2 rear;       ///< wheel centre relative to the body, metres
    engine::Vec2 front;
    float frequency = 4;     ///< suspension frequency, Hz
    float damping = 0.7f;    ///< suspension damping ratio
    float friction = 1.3f;
};

struct CarInfo {
    int id = 0;
    std::string name;
    int price = 0;                        ///< coins to unlock
    std::string style;                    ///< the art: "jeep", "buggy", "coupe", "truck", "rover", "sport"
    engine::Color color;
    float bodyWidth = 2.3f, bodyHeight = 0.6f;  ///< metres
    float bodyMass = 190;                 ///< kilograms
    std::vector<engine::Vec2> bodyShape;  ///< chassis outline, metres, counter-clockwise
    WheelInfo wheels;
    float motorTorque = 900;              ///< maximum wheel-motor torque, N·m
    std::vector<float> engineUpgrade, speedUpgrade, rotateUpgrade, rotateBalanceUpgrade, fuelUpgrade;
    std::vector<int> prices;              ///< price of each tuning level step
};

class GameCatalog {
public:
    /// The catalog read from the asset folder, once for the current engine (on first use).
    static const GameCatalog& Get();
    /// A catalog from the two files' texts; problems are reported and defaults fill in.
    static GameCatalog FromJson(const std::string& stagesJson, const std::string& carsJson);

    const std::vector<StageInfo>& stages() const { return stages_; }
    const std::vector<CarInfo>& cars() const { return cars_; }
    const std::vector<int>& nitroPrices() const { return nitroPrices_; }
    /// The stage with that id, or null.
    const StageInfo* Stage(int id) const;
    /// The car with that id, or null.
    const CarInfo* Car(int id) const;

private:
    std::vector<StageInfo> stages_;
    std::vector<CarInfo> cars_;
    std::vector<int> nitroPrices_;
};

/// "#rrggbb" or "#rrggbbaa" as a colour; nullopt when malformed.
std::optional<engine::Color> ParseHexColor(const std::string& text);

}  // namespace content
