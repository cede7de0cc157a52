/*
 * Fills a scrolled grid with language buttons and brings the language in use into view. Start runs
 * the whole sequence once: the buttons are created, the content is resized to hold its rows, and
 * then the view scrolls to the current entry. The order matters, because SetPosition checks its
 * index against the content's children and limits the scroll by the content's height. The language
 * list itself stays with LocalizationManager and is read from there each time.
 */
#include "screens/localization/SelectLanguage.h"

#include <algorithm>
#include <cmath>

#include "base/InputLocks.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiModule.h"
#include "platform/log.h"
#include "screens/localization/LanguageButton.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

namespace {
constexpr float kScrollSeconds = 0.1f;
}  // namespace

void SelectLanguage::Start() {
    CreateLanguageList();
}

void SelectLanguage::CreateLanguageList() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    const std::vector<Langauge>& languages = manager->LanguageList;
    const Langauge* current = nullptr;
    for (const Langauge& language : languages) {
        if (!language.isAvailable) continue;
        engine::GameObject* button = CreateLanguageButton(language);
        if (language.LangaugeCode != manager->currentLangCode) continue;
        // Points into the manager's own list. SearchAndGoto finds the entry by its address, so a
        // pointer to a copy would not be found.
        current = &language;
        // Keys and controllers start on the language in use.
        if (engine::UiModule* ui = engine::UiModule::Of(engine()); ui && button)
            ui->navigator().SetFocus(button->GetComponent<engine::Button>());
    }
    // Has to come before the scroll: with the old, smaller height SetPosition would stop short of
    // the lower rows.
    ResizeContentGrid(static_cast<int>(languages.size()));
    if (current) SearchAndGoto(*current);
}

engine::GameObject* SelectLanguage::CreateLanguageButton(const Langauge& language) {
    engine::RectTransform* content = langaugeSelectionContent.get();
    const engine::Template* source = engine().LoadTemplate(LangaugeButtonTemplate);
    if (!content || !source) {
        platform::Log::Debug("SelectLanguage: no button template at " + LangaugeButtonTemplate);
        // The caller carries on with the next language and only leaves out the focus.
        return nullptr;
    }
    engine::GameObject* button = engine().Instantiate(*source, content->gameObject());
    button->name = "btn-" + language.LanguageName;
    if (auto* details = button->GetComponent<LanguageButton>())
        details->SetLangugaeDetail(language);
    // The copy gets its language first, then a scale of 1 whatever the template holds, and is
    // switched on last, so an inactive template works as well.
    button->transform().localScale = {1, 1, 1};
    button->SetActive(true);
    return button;
}

void SelectLanguage::ResizeContentGrid(int count) {
    engine::RectTransform* content = langaugeSelectionContent.get();
    const engine::GridLayoutGroup* layout = grid.get();
    if (!content || !layout) return;
    // Whole rows: with 11 languages in 2 columns the sixth row must be inside the content too.
    const int columns = std::max(1, layout->Columns(count));
    // Division rounded up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and 6 entries give 8
    // / 3 = 2.
    const int rows = (count + columns - 1) / columns;
    // The last row counts with its spacing too, so a row's height here equals the step
    // SearchAndGoto scrolls by.
    const float height = (layout->cellSize.y + layout->spacing.y) * static_cast<float>(rows);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void SelectLanguage::SearchAndGoto(const Langauge& language) {
    const auto& languages = LocalizationManager::Instance()->LanguageList;
    const auto at = std::find_if(languages.begin(), languages.end(),
                                 [&](const Langauge& l) { return &l == &language; });
    const engine::GridLayoutGroup* layout = grid.get();
    if (at == languages.end() || !layout) return;
    // The grid has several columns: scroll to the entry's row, not to its place in the list.
    const int index = static_cast<int>(at - languages.begin());
    const int columns = std::max(1, layout->Columns(static_cast<int>(languages.size())));
    // Whole-number division turns the place into a row: in 2 columns, places 6 and 7 are both in
    // row 3.
    SetPosition(scroll.get(), langaugeSelectionContent.get(),
                layout->cellSize.y + layout->spacing.y, index / columns, true);
}

void SelectLanguage::SetPosition(engine::ScrollRect* view, engine::RectTransform* content,
                                 float height, int index, bool animate) {
    if (!content || index < 0 ||
        index >= static_cast<int>(content->gameObject()->children().size()))
        return;
    if (view) view->StopMovement();
    // Never past the end of the content, so the view does not spring back after the scroll.
    const engine::RectTransform* viewport =
        view ? (view->viewport ? view->viewport.get() : view->GetComponent<engine::RectTransform>())
             : nullptr;
    // How far the content can move: its height less the visible part, or its full height when
    // there is no viewport to measure.
    const float room = viewport ? content->size().y - viewport->size().y : content->size().y;
    // With content 600 high and a viewport of 400, room is 200, so row 3 at 100 a row is held at
    // 200 instead of 300. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow, when the content is shorter than the view.
    const float y = std::clamp(static_cast<float>(index) * height, 0.0f, std::max(0.0f, room));
    const engine::Vec2 target{content->anchoredPosition().x, y};
    engine::Tween* tweens = engine::Tween::Of(engine());
    if (animate && tweens) {
        // Ignoring the time scale lets the scroll run even while game time is stopped.
        tweens->MoveAnchoredTo(content, target, kScrollSeconds).SetIgnoreTimeScale(true);
    } else {
        content->SetAnchoredPosition(target);
    }
}

void SelectLanguage::OnCloseButtonPressed(engine::GameObject* button) {
    // The callback captures nothing of this screen, so it does not depend on the screen still
    // being there when it runs.
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { StackManager::Instance()->OnBackButtonPressed(); });
}
