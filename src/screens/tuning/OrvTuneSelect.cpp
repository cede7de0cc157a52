/*
 * Each enable hands the selected car's id to the live rows, which read their own levels, then sets
 * the first row's picture and logs the view.
 */
#include "screens/tuning/OrvTuneSelect.h"

#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "screens/tuning/OrvTuneItem.h"

void OrvTuneSelect::OnEnable() {
    Initialize();
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("Home_TuneSelect");
}

void OrvTuneSelect::Initialize() {
    const int carId = OrvGameData::Instance()->carSelect();
    for (const auto& row : tuneItems)
        if (row) row->Initialize(carId);
    OrvTuneItem* first = tuneItems.empty() ? nullptr : tuneItems.front().get();
    // A car id outside the picture list leaves the row's current picture in place.
    if (first && carId >= 0 && carId < static_cast<int>(sprCarCollider.size()))
        first->SetCarCollider(sprCarCollider[static_cast<size_t>(carId)]);
}
