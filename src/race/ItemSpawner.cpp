#include "race/ItemSpawner.h"

#include "data/OrvGameData.h"

void ItemSpawner::Awake() {
    fuelItems.clear();
    if (!itemForCar0) return;  // a stage without sets keeps its cans as placed
    for (auto* set : {itemForCar0.get(), itemForCar3.get(), itemForCar5.get()})
        if (set) set->SetActive(false);
    if (engine::GameObject* set = SetForCar(OrvGameData::Instance()->carSelect())) ToUseItems(set);
}

engine::GameObject* ItemSpawner::SetForCar(int carId) const {
    // Cars without a set of their own (1, 2 and 4) drive with the set of the nearest lower car
    // that has one; with none at all they would run dry within a minute, every run.
    if (carId >= 5 && itemForCar5) return itemForCar5.get();
    if (carId >= 3 && itemForCar3) return itemForCar3.get();
    return itemForCar0.get();
}

void ItemSpawner::ToUseItems(engine::GameObject* parent) {
    if (!parent) return;
    parent->SetActive(true);
    for (engine::GameObject* can : parent->children()) fuelItems.emplace_back(can);
}

engine::GameObject* ItemSpawner::FirstItemNearly() {
    // A can already taken (destroyed) is not "the next can".
    while (!fuelItems.empty() && !fuelItems.front()) fuelItems.erase(fuelItems.begin());
    return fuelItems.empty() ? nullptr : fuelItems.front().get();
}

void ItemSpawner::RemoveFirst() {
    if (!fuelItems.empty()) fuelItems.erase(fuelItems.begin());
}
