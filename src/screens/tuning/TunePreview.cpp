#include "screens/tuning/TunePreview.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "screens/kit/RisingNote.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/tuning/OrvTuneItem.h"

namespace {

// Measures are shown in whole units: a level's change is never below one of them.
std::string Whole(float value) {
    return std::to_string(static_cast<long>(std::lround(value)));
}

}  // namespace

float TunePreview::ValueAt(int level) const {
    if (values.empty()) return static_cast<float>(level);
    return values[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(values.size()) - 1))];
}

std::string TunePreview::Name() const {
    return nameTag.empty() ? "" : LocalizationManager::Instance()->GetLocalizedTextForTag(nameTag);
}

std::string TunePreview::PreviewText(int level, int top) const {
    const std::string now = Whole(ValueAt(level)) + unit;
    if (level >= top) return Name() + " " + now;
    // A unit set apart ("km/h") is written once, at the end; a sign ("%") after each number.
    const std::string before = unit.starts_with(' ') ? Whole(ValueAt(level)) : now;
    return Name() + " " + before + " \u2192 " + Whole(ValueAt(level + 1)) + unit;
}

std::string TunePreview::EffectText(int level) const {
    const long change = std::lround(ValueAt(level)) - std::lround(ValueAt(level - 1));
    return Name() + " " + (change >= 0 ? "+" : "") + std::to_string(change) + unit;
}

void TunePreview::OnEnable() {
    // The panel opening reads the levels afresh: no level shown yet, so no effect either.
    shownCar_ = shownLevel_ = shownTop_ = -1;
}

void TunePreview::LateUpdate() {
    const OrvTuneItem* shown = row.get();
    if (!shown) return;
    const int top = static_cast<int>(shown->prices.size());
    const std::string& language = LocalizationManager::Instance()->getCurrentLanguageCode();
    if (shown->carId == shownCar_ && shown->level == shownLevel_ && top == shownTop_ &&
        values == shownValues_ && language == shownLanguage_)
        return;
    const bool bought = shown->carId == shownCar_ && shown->level == shownLevel_ + 1;
    shownCar_ = shown->carId;
    shownLevel_ = shown->level;
    shownTop_ = top;
    shownValues_ = values;
    shownLanguage_ = language;
    if (lblPreview) lblPreview->text = PreviewText(shown->level, top);
    if (bought && effect) effect->Show(EffectText(shown->level));
}
