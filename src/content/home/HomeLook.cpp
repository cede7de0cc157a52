#include "content/home/HomeLook.h"

#include <cmath>
#include <string>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/OrvGameExtension.h"
#include "ui/OrvTuneItem.h"

namespace content {

void SelectionWatch::OnEnable() {
    shownCar_ = shownStage_ = -1;
    Update();
}

void SelectionWatch::Update() {
    OrvGameData* data = OrvGameData::Instance();
    const int car = data->carSelect(), stage = data->stageSelect();
    const float best = data->GetCarMaxDistance(car, stage);
    if (car != shownCar_ || stage != shownStage_ || best != shownBest_) Show(car, stage);
    shownBest_ = best;
}

void SelectionWatch::Show(int car, int stage) {
    shownCar_ = car;
    shownStage_ = stage;
    for (auto& [id, badge] : carBadges) OrvGameExtension::SetActiveOp(badge.get(), id == car);
    for (auto& [id, badge] : stageBadges) OrvGameExtension::SetActiveOp(badge.get(), id == stage);
    for (auto& name : carNames)
        if (name) {
            name->txtTag = "txt-car-" + std::to_string(car);
            name->SetLocalizedText();
        }
    for (auto& name : stageNames)
        if (name) {
            name->txtTag = "txt-stage-" + std::to_string(stage);
            name->SetLocalizedText();
        }
    if (lblBest)
        lblBest->text = std::to_string(static_cast<int>(std::floor(OrvGameData::Instance()->GetCarMaxDistance(car, stage)))) +
                        " m";
}

void TuneLevelPips::LateUpdate() {
    const OrvTuneItem* shown = row.get();
    if (!shown) return;
    const int top = static_cast<int>(shown->prices.size());
    if (shown->level == shownLevel_ && top == shownTop_) return;
    shownLevel_ = shown->level;
    shownTop_ = top;
    for (size_t i = 0; i < pips.size(); ++i) {
        engine::Image* pip = pips[i].get();
        if (!pip) continue;
        OrvGameExtension::SetActiveOp(pip->gameObject(), static_cast<int>(i) < top);
        pip->color = static_cast<int>(i) < shown->level ? on : off;
    }
}

void Spinner::Update() {
    transform().localRotation =
        std::fmod(transform().localRotation - speed * static_cast<float>(engine().time().unscaledDeltaTime), 360.0f);
}

}  // namespace content
