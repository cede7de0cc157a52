/*
 * Builds the race when the stage scene wakes: the race manager first, then the player's car, then
 * the car's upgrades, which are handed that manager. Choosing the car takes two steps: SelectedCar
 * repairs the stored selection if it has no template, and PickCar turns the number into a
 * template. SpawnCar places the car and aims the camera. The last three are static and work only
 * on their arguments and the stored game data, so they need no loader object.
 */
#include "race/OrvStageConfigLoader.h"

#include <string>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/log.h"
#include "race/GameManager.h"
#include "race/SmoothFollow2D.h"
#include "race/UpgradeLoader.h"

void OrvStageConfigLoader::Awake() {
    GameManager* manager = CloneManager();
    engine::GameObject* car = CloneCar();
    // Without a car there is nothing to upgrade; the race manager has been created by then.
    if (!car) return;
    if (auto* upgrades = car->GetComponent<UpgradeLoader>()) {
        upgrades->LoadUpgradeData(manager);
    } else {
        platform::Log::Debug("OrvStageConfigLoader: the car " + car->name +
                             " carries no UpgradeLoader");
    }
}

GameManager* OrvStageConfigLoader::CloneManager() {
    const engine::Template* source = engine().LoadTemplate(kGameManagerPath);
    if (!source) {
        platform::Log::Debug(std::string("OrvStageConfigLoader: no template at ") +
                             kGameManagerPath);
        return nullptr;
    }
    engine::GameObject* object = engine().Instantiate(*source);
    object->name = "GameManager";
    object->transform().localScale = {1, 1, 1};
    object->transform().localPosition = {0, 0, 0};
    auto* manager = object->GetComponent<GameManager>();
    if (!manager) {
        platform::Log::Debug(
            "OrvStageConfigLoader: the GameManager template carries no GameManager");
        return nullptr;
    }
    // Written after Instantiate, so the stage's own values replace whatever the template held.
    manager->levelReachBonuss = levelBonus;
    manager->stageId = stageId;
    manager->levelLength = levelLength;
    manager->winnerAwardedCoins = winnerAwardedCoins;
    return manager;
}

engine::GameObject* OrvStageConfigLoader::CloneCar() {
    // SelectedCar runs first and may change the stored selection. With three templates and a
    // stored car 5 it stores and returns 0, and PickCar then finds car 0 directly.
    const engine::Template* car =
        PickCar(cars, SelectedCar(cars, "OrvStageConfigLoader"), "OrvStageConfigLoader");
    engine::GameObject* spawn = pointStart.get();
    // Without a start point the loader's own object gives the position and rotation.
    if (!spawn) spawn = gameObject();
    return car ? SpawnCar(engine(), *car, *spawn) : nullptr;
}

int OrvStageConfigLoader::SelectedCar(const std::vector<const engine::Template*>& cars,
                                      const char* who) {
    OrvGameData* data = OrvGameData::Instance();
    const int selected = data->carSelect();
    // The sign is tested before the cast, since -1 as size_t would become a huge index. An empty
    // slot in the list counts as unknown too.
    const bool known = selected >= 0 && static_cast<size_t>(selected) < cars.size() &&
                       cars[static_cast<size_t>(selected)];
    // When car 0 has no template either, the stored selection is left alone and the unusable
    // number is returned; PickCar then logs it and gives null.
    if (known || cars.empty() || !cars.front()) return selected;
    // Car 0 for everything, not only the drive: the best distance's key and the fuel cans
    // read the selection too, and so does the home screen next time.
    platform::Log::Debug(std::string(who) + ": no car template for SelectedCar " +
                         std::to_string(selected) + ", selecting car 0");
    data->carSelect(0);
    return 0;
}

// Applies the same fallback to car 0 as SelectedCar but never touches the stored selection, so it
// also suits a car number that did not come from there.
const engine::Template* OrvStageConfigLoader::PickCar(
    const std::vector<const engine::Template*>& cars, int carId, const char* who) {
    if (carId >= 0 && static_cast<size_t>(carId) < cars.size() && cars[static_cast<size_t>(carId)])
        return cars[static_cast<size_t>(carId)];
    const engine::Template* first = cars.empty() ? nullptr : cars.front();
    platform::Log::Debug(std::string(who) + ": no car template for SelectedCar " +
                         std::to_string(carId) +
                         (first ? ", using car 0" : ", and no car 0 either"));
    return first;
}

engine::GameObject* OrvStageConfigLoader::SpawnCar(engine::Engine& engine,
                                                   const engine::Template& car,
                                                   const engine::GameObject& spawn) {
    engine::GameObject* root = engine.Instantiate(car);
    root->transform().SetPosition(spawn.transform().position());
    root->transform().SetRotation(spawn.transform().rotation());
    // The order matters: the pose is set before the sync, so physics gets the start pose and not
    // the template's, and the camera is aimed once the car stands there.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(engine)) physics->SyncTransforms();
    if (SmoothFollow2D* follow = SmoothFollow2D::OfMainCamera(engine))
        follow->SetCameraPosition(root->GetChild(0));
    // The camera was given the first child, so a car template must keep its body in that place;
    // callers get the root, where CloneCar's caller looks for the upgrades.
    return root;
}
