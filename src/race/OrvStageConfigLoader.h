// The stage's set-up, one per stage scene: when it is created (before any race component
// starts) it makes the race manager from "Prefabs/UI/GameManager" and hands it the stage's
// length, finishing award and target bonuses, creates the selected car at pointStart, points
// the main camera at the car's body and applies the player's tuning of that car.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "race/StageDefaults.h"

namespace engine {
struct Template;
}

class GameManager;

class OrvStageConfigLoader : public engine::Component {
  public:
    /// Resource path of the race manager's template.
    static constexpr const char* kGameManagerPath = "Prefabs/UI/GameManager";

    /// The stage this scene races (the run is booked under it, whatever stage is selected).
    int stageId = -1;
    /// Stage length, metres (the distance at which the run is won).
    float levelLength = kDefaultLevelLength;
    /// Coins paid for finishing.
    int winnerAwardedCoins = kDefaultWinnerAwardedCoins;
    /// Where the car is created (position and rotation).
    engine::Weak<engine::GameObject> pointStart;
    /// Car templates by car number.
    std::vector<const engine::Template*> cars;
    /// One bonus per level target; its length is the stage's number of targets.
    std::vector<int> levelBonus;

    /// Creates the race manager: named "GameManager", scale 1, at the origin, carrying this
    /// stage's values. Null (and logged) when the template is missing.
    GameManager* CloneManager();
    /// Creates the selected car at pointStart and points the camera at its body. A selected
    /// car with no template is logged and replaced by car 0; null when there is none at all.
    engine::GameObject* CloneCar();

    /// The stored selected car when cars has a template for it; otherwise car 0, which then
    /// becomes the stored selection (one log line naming who), so the whole race uses car 0.
    static int SelectedCar(const std::vector<const engine::Template*>& cars, const char* who);

    /// The car template for car number carId: its own, else car 0's (logged), else null.
    static const engine::Template* PickCar(const std::vector<const engine::Template*>& cars,
                                           int carId, const char* who);
    /// Creates an instance of car at spawn's position and rotation and aims the main camera at
    /// the car's first child; returns the car's root.
    static engine::GameObject* SpawnCar(engine::Engine& engine, const engine::Template& car,
                                        const engine::GameObject& spawn);

    void Awake() override;
};
