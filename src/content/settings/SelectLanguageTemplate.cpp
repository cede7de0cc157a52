/*
 * Builds two templates that belong together: the language popup with an empty two-column grid in a
 * scroll view, and the single button meant for that grid. The popup makes no language buttons
 * itself; it hands the content rect, the scroll view and the grid to SelectLanguage. The button
 * template likewise leaves the name blank and hands its label and check mark to LanguageButton.
 */
#include "content/settings/SelectLanguageTemplate.h"

#include "content/settings/SettingsArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/Popup.h"
#include "screens/localization/LanguageButton.h"
#include "screens/localization/LocalizedText.h"
#include "screens/localization/SelectLanguage.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace palette = kit::palette;

constexpr Color kTitlePurple = Color::Rgb(118, 74, 190);

void BuildSelectLanguageScreen(GameObject& root) {
    GameObject* panel = kit::MakePopup(root, {640, 620});
    auto* screen = root.AddComponent<SelectLanguage>();
    kit::MakePopupTitle(panel, "txt-select-language", kTitlePurple, 480);
    kit::Bind(kit::MakeCloseButton(panel, "BtnCloseLanguage", {1, 1}, {-40, -40}, 64), screen,
              &SelectLanguage::OnCloseButtonPressed);

    // The scroll view under the title: a clipped viewport and the content the grid fills.
    GameObject* view = kit::MakeRect(panel, "LanguageScroll", {0.5f, 1}, {0, -366}, {580, 460});
    // Cuts the buttons off at the view's edges; this works because the content is created as a
    // child of the view.
    view->AddComponent<engine::RectMask2D>();
    auto* hit = view->AddComponent<engine::Image>();
    hit->color = Color{0, 0, 0, 0};  // drags anywhere in the view scroll it
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = root.engine().CreateObject("Content", view);
    auto* contentRect = engine::RectTransform::Of(content);
    // Stretched across the view's width and hung from its top edge. With the pivot at the top as
    // well, added height grows downwards and the first row stays in place. The zero sizeDelta
    // means exactly the view's width, 580, and no height while the grid is empty.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    contentRect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Two columns take 2 * 270 + 20 = 560 of the 580 available, leaving 10 on each side. Four rows
    // need 10 + 4 * 96 + 3 * 18 = 448, which fits the view's 460; a fifth row makes 562 and has to
    // be scrolled to.
    grid->cellSize = {270, 96};
    grid->spacing = {20, 18};
    grid->padding.top = 10;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The scroll view and the screen must share this one rect: buttons put under any other object
    // would neither scroll nor be laid out by the grid.
    scroll->content = contentRect;
    screen->langaugeSelectionContent = contentRect;
    screen->scroll = scroll;
    screen->grid = grid;
    root.AddComponent<engine::FocusScope>();  // the current language takes the focus first
}

void BuildLanguageButton(GameObject& root) {
    engine::Engine& engine = root.engine();
    auto* rect = engine::RectTransform::Of(&root);
    // The same size as the grid's cellSize; change both together, since the label and the check
    // mark are placed for this width.
    rect->sizeDelta = {270, 96};
    auto* back = kit::RoundedFill(root.AddComponent<engine::Image>(), 24);
    back->color = palette::kRowBack;
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = back;
    auto* details = root.AddComponent<LanguageButton>();
    // The label ends at -22 + 100 = 78 right of the centre, and the check mark begins at 135 - 34
    // - 22 = 79, so a long name cannot run under the mark as long as it keeps to its box.
    engine::Text* name =
        kit::MakeLabel(&root, "txtLanguageName", "", 32, {0.5f, 0.5f}, {-22, 0}, {200, 70});
    name->gameObject()->AddComponent<UntranslatedText>();  // a language's own name
    details->txtLanguageName = name;
    details->checkMarkImage = kit::MakeIcon(&root, "CheckMark", settings_art::CheckMark(engine),
                                            {1, 0.5f}, {-34, 0}, {44, 44})
                                  ->GetComponent<engine::Image>();
}

}  // namespace

void RegisterSelectLanguageTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/SelectLanguage", BuildSelectLanguageScreen);
    engine.RegisterTemplate("Prefabs/UI/LanguageButton", BuildLanguageButton);
}

}  // namespace content
