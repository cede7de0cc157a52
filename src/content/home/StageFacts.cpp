/*
 * Turns the stored distances and target counts into the two texts of a stage card. Refresh runs
 * whenever the component is enabled; code that changes stageId while the card is showing has to
 * call it again.
 */
#include "content/home/StageFacts.h"

#include <algorithm>
#include <cmath>

#include "content/GameCatalog.h"
#include "data/OrvGameData.h"
#include "engine/ui/Text.h"

namespace content {

int BestOnStage(int stageId) {
    OrvGameData* data = OrvGameData::Instance();
    // Starting from 0 makes a stage nobody has driven yield 0. Fractions are dropped at the end,
    // so 1234.9 becomes 1234.
    float best = 0;
    for (const CarInfo& car : GameCatalog::Get().cars())
        best = std::max(best, data->GetCarMaxDistance(car.id, stageId));
    return static_cast<int>(std::floor(best));
}

std::string TargetsReached(int stageId) {
    const StageInfo* stage = GameCatalog::Get().Stage(stageId);
    // An unknown stage counts as having no targets and gives "0/0". With five targets, a stored 7
    // is capped to "5/5" and a negative value becomes "0/5".
    const int targets = stage ? static_cast<int>(stage->levelBonus.size()) : 0;
    const int reached =
        std::clamp(OrvGameData::Instance()->GetLevelStageReactDistance(stageId), 0, targets);
    return std::to_string(reached) + "/" + std::to_string(targets);
}

void StageFacts::Refresh() {
    // Either label may be missing or already gone; the other is still written.
    if (lblBest) lblBest->text = std::to_string(BestOnStage(stageId)) + " m";
    if (lblTargets) lblTargets->text = TargetsReached(stageId);
}

}  // namespace content
