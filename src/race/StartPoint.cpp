/*
 * Settles the car number first, then its template; when no template is found, nothing is created.
 */
#include "race/StartPoint.h"

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "race/OrvStageConfigLoader.h"

void StartPoint::Awake() {
    const engine::Template* car = OrvStageConfigLoader::PickCar(
        cars, OrvStageConfigLoader::SelectedCar(cars, "StartPoint"), "StartPoint");
    if (car) OrvStageConfigLoader::SpawnCar(engine(), *car, *gameObject());
}
