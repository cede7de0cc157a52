// The six car templates, "Prefabs/Cars/Car0" to "Prefabs/Cars/Car5", built from
// assets/data/cars.json. A car's root carries its tuning (UpgradeLoader) and the pedal panel
// (CarInput); its first child is the body "Body", tagged "Player", with the rigid body, the
// chassis collider, the engine sound, the drive (CarController), the finish-gate box, the
// centre-of-mass marker, the roof sensor "Roof", the pickup collector "Collector" (tagged
// "CoinTrigger"), the cage the car rests on when it lands on its roof, the exhaust smoke and
// the nitro flame, the roof rule (DeadTrigger on "Roof") and the body's ground contact report;
// the root also counts air time and flips. The two wheels hang on wheel joints with suspension; the
// rear one is driven and throws dust. The root's origin is where the wheels touch the ground: place
// the car's spawn point on the ground surface.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

struct CarInfo;

/// Resource path of car n's template: this followed by n.
inline const std::string kCarTemplatePrefix = "Prefabs/Cars/Car";

/// Registers a template for every car of the catalog ("Prefabs/Cars/Car0" to "Car5").
void RegisterCarTemplates(engine::Engine& engine);

/// Builds car under root (a template's root object).
void BuildCar(engine::GameObject& root, const CarInfo& car);

}  // namespace content
