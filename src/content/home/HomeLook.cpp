/*
 * Keeps the home screen's widgets in step with data that changes elsewhere, by looking every frame
 * and acting on a difference. SelectionWatch and TuneLevelPips remember what they last showed and
 * FitText the text it last fitted, while FitToHeight and BuyRowLayout compare with the layout
 * itself; Spinner simply turns on. FitOneLine and FitCaption only attach a FitText, which does its
 * work at a later LateUpdate.
 */
#include "content/home/HomeLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/TextOutline.h"
#include "screens/localization/LocalizedText.h"
#include "screens/stack/OrvGameExtension.h"
#include "screens/tuning/OrvTuneItem.h"

namespace content {

void SelectionWatch::OnEnable() {
    // Forgets what was shown, so the Update below sees a change and redraws the badges and labels.
    shownCar_ = shownStage_ = -1;
    Update();
}

void SelectionWatch::Update() {
    OrvGameData* data = OrvGameData::Instance();
    const int car = data->carSelect(), stage = data->stageSelect();
    // Read every frame as well, so a new record refreshes the label though car and stage stay the
    // same.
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
    // Whole metres, rounded down: 1234.9 shows as "1234 m".
    if (lblBest)
        lblBest->text = std::to_string(static_cast<int>(
                            std::floor(OrvGameData::Instance()->GetCarMaxDistance(car, stage)))) +
                        " m";
}

void TuneLevelPips::LateUpdate() {
    const OrvTuneItem* shown = row.get();
    if (!shown) return;
    const int top = static_cast<int>(shown->prices.size());
    if (shown->level == shownLevel_ && top == shownTop_) return;
    shownLevel_ = shown->level;
    shownTop_ = top;
    // With 5 prices and level 2, pips 0 to 4 show and pips 0 and 1 take the reached colour; spare
    // pips are hidden.
    for (size_t i = 0; i < pips.size(); ++i) {
        engine::Image* pip = pips[i].get();
        if (!pip) continue;
        OrvGameExtension::SetActiveOp(pip->gameObject(), static_cast<int>(i) < top);
        pip->color = static_cast<int>(i) < shown->level ? on : off;
    }
}

engine::Text* FitOneLine(engine::Text* label, int minSize) {
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    auto* fit = label->gameObject()->AddComponent<FitText>();
    fit->label = label;
    // The present size becomes the upper limit, so set the font size before calling this.
    fit->maxSize = label->fontSize;
    fit->minSize = std::min(minSize, label->fontSize);
    return label;
}

void FitCaption(engine::Button* button, int minSize) {
    engine::GameObject* caption = button->gameObject()->Find("Caption");
    if (auto* label = caption ? caption->GetComponent<engine::Text>() : nullptr)
        FitOneLine(label, minSize);
}

void FitText::LateUpdate() {
    // The flag forces a first fit even for an empty label. Later only a new text triggers one, so
    // call Fit after resizing the box.
    if (!label || (done_ && label->text == fitted_)) return;
    Fit();
}

void FitText::Fit() {
    engine::Text* text = label.get();
    if (!text) return;
    const engine::Vec2 box = text->GetComponent<engine::RectTransform>()->size();
    int size = maxSize;
    // Starting from maxSize lets a shorter text grow back. With 24 and 14, sizes 24 to 15 are
    // measured and 14 is taken unmeasured.
    for (; size > minSize; --size) {
        text->fontSize = size;
        const engine::Vec2 need = text->PreferredSize();
        if (need.x <= box.x && need.y <= box.y) break;
    }
    text->fontSize = size;
    // The outline's and the shadow's copies are drawn at the label's size.
    if (auto* outline = GetComponent<kit::TextOutline>())
        for (auto& copy : outline->copies)
            if (copy) {
                copy->fontSize = size;
                copy->horizontalOverflow = text->horizontalOverflow;
            }
    fitted_ = text->text;
    done_ = true;
}

void FitToHeight::Fit() {
    engine::GameObject* parent = gameObject()->parent();
    auto* rect = GetComponent<engine::RectTransform>();
    auto* area = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !area) return;
    const engine::Vec2 room = area->Sync().size();
    const float s = room.y > 0 && room.y < minHeight ? room.y / minHeight : 1;
    // Room of 1000 by 496 gives s = 496 / 620 = 0.8 and a size of 1250 by 620, which fills the
    // room exactly once scaled.
    const engine::Vec2 size{room.x / s, room.y / s};
    if (rect->sizeDelta == size && transform().localScale.x == s) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition({0, 0});
    transform().localScale = {s, s, 1};
}

void BuyRowLayout::LateUpdate() {
    engine::RectTransform* rect = buy.get();
    if (!rect) return;
    const bool paired = video && video->activeInHierarchy();
    // Only x is decided here; the row's own y is kept.
    const engine::Vec2 at{paired ? pairedX : 0, rect->anchoredPosition().y};
    if (rect->anchoredPosition().x != at.x) rect->SetAnchoredPosition(at);
}

void Spinner::Update() {
    // Unscaled time keeps the ring turning while game time is stopped, and the remainder keeps the
    // angle small enough for a float to stay precise.
    transform().localRotation = std::fmod(
        transform().localRotation - speed * static_cast<float>(engine().time().unscaledDeltaTime),
        360.0f);
}

}  // namespace content
