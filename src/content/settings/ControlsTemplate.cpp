/*
 * Builds the controls popup and registers the builder as a screen template. The root gets its
 * ControlsScreen and FocusScope before any row is built, because each row appends its cells to the
 * screen's table and the first button found becomes the scope's first focus. Presses travel back
 * through listeners to the screen, which is told the button's object and, for a cell, its index in
 * that table.
 */
#include "content/settings/ControlsTemplate.h"

#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Popup.h"
#include "screens/localization/LocalizedText.h"
#include "screens/settings/ControlsScreen.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kPanelSize{880, 650};
constexpr Vec2 kCellSize{170, 52};
// Rows hang from the panel's top centre, so y is negative and falls by kRowStep for each row. With
// cells 52 high, a step of 64 leaves 12 between rows.
constexpr float kFirstRowY = -182;  // from the panel's top
constexpr float kRowStep = 64;
constexpr float kLabelX = -300;
// Cells are 170 wide, so the two key columns stand 18 apart (188 - 170) and the controller column
// 30 further on (200 - 170), which sets it off as a group.
constexpr float kColumnX[3] = {-70, 118, 318};  // key 1, key 2, controller
constexpr Color kPadColor = Color::Rgb(124, 88, 204);
constexpr Color kCaption = Color::Rgb(200, 214, 240);

// Raises the first letter only, so "gas" gives "Gas" for object names like "BtnGasKey1"; an empty
// name comes back as it is. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Capitalised(std::string name) {
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Relies on the kit naming a button's text child "Caption". Gives null if that child or its Text
// is missing, so callers must check.
engine::Text* CaptionOf(engine::Button* button) {
    GameObject* caption = button->gameObject()->Find("Caption");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

GameObject* BuildPanel(GameObject& root) {
    GameObject* panel = kit::MakePopup(root, kPanelSize);
    kit::MakePopupTitle(panel, "txt-controls", palette::kBlue, 440);
    // One heading serves both key columns, centred between them: (-70 + 118) / 2 = 24.
    kit::Localize(
        kit::MakeLabel(panel, "lblKeys", "", 24, {0.5f, 1}, {(kColumnX[0] + kColumnX[1]) / 2, -128},
                       {360, 40}, engine::TextAnchor::MiddleCenter, kCaption),
        "txt-keys");
    kit::Localize(kit::MakeLabel(panel, "lblController", "", 24, {0.5f, 1}, {kColumnX[2], -128},
                                 {220, 40}, engine::TextAnchor::MiddleCenter, kCaption),
                  "txt-controller");
    return panel;
}

// One row: the action's name and its three cells, appended to the screen's table.
void BuildRow(GameObject* panel, ControlsScreen* screen, engine::InputAction action, float y,
              engine::FocusScope* scope) {
    const std::string name = Capitalised(engine::InputBindings::ActionName(action));
    kit::Localize(kit::MakeLabel(panel, "lbl" + name, "", 30, {0.5f, 1}, {kLabelX, y}, {240, 52},
                                 engine::TextAnchor::MiddleLeft),
                  "txt-" + engine::InputBindings::ActionName(action));
    const char* suffix[3] = {"Key1", "Key2", "Pad"};
    // The controller column stores kPadSlot, not its column number, so the cell tells the screen
    // which binding it edits.
    const int slots[3] = {0, 1, ControlsScreen::kPadSlot};
    for (int c = 0; c < 3; ++c) {
        engine::Button* button =
            kit::MakeButton(panel, "Btn" + name + suffix[c], " ", {0.5f, 1}, {kColumnX[c], y},
                            kCellSize, c == 2 ? kPadColor : palette::kBlue);
        // Taken before the push below, so it is the new cell's own place: in a table that began
        // empty, the second row's controller cell is 1 * 3 + 2 = 5. The cell is pushed even
        // without a caption, which keeps the numbering whole.
        const int index = static_cast<int>(screen->cells.size());
        engine::Text* caption = CaptionOf(button);
        // Key and button names are the same in every language, as on the keys themselves.
        if (caption) caption->gameObject()->AddComponent<UntranslatedText>();
        screen->cells.push_back({caption, action, slots[c]});
        GameObject* object = button->gameObject();
        button->onClick.AddListener(
            screen, [screen, object, index] { screen->OnCellPressed(object, index); });
        if (scope->firstFocus.empty()) scope->firstFocus.emplace_back(button);  // gas, first key
    }
}

void BuildControlsScreen(GameObject& root) {
    GameObject* panel = BuildPanel(root);
    auto* screen = root.AddComponent<ControlsScreen>();
    auto* scope = root.AddComponent<engine::FocusScope>();
    float y = kFirstRowY;
    for (engine::InputAction action : engine::InputBindings::kActions) {
        BuildRow(panel, screen, action, y, scope);
        y -= kRowStep;
    }
    // Anchored to the bottom edge, 650 - 128 = 522 below the top. The fifth row, at -438, still
    // clears it; a row at -502 would run into it.
    screen->message =
        kit::MakeLabel(panel, "lblControlsMessage", "", 24, {0.5f, 0}, {0, 128}, {820, 40},
                       engine::TextAnchor::MiddleCenter, palette::kGold, false);
    engine::Button* reset = kit::MakeButton(panel, "BtnResetControls", "txt-reset", {0.5f, 0},
                                            {0, 60}, {260, 72}, palette::kRed);
    GameObject* resetObject = reset->gameObject();
    reset->onClick.AddListener(
        screen, [screen, resetObject] { screen->OnResetButtonPressed(resetObject); });
    engine::Button* close = kit::MakeCloseButton(panel, "BtnCloseControls", {1, 1}, {-40, -40}, 64);
    GameObject* closeObject = close->gameObject();
    close->onClick.AddListener(
        screen, [screen, closeObject] { screen->OnCloseButtonPressed(closeObject); });
}

}  // namespace

void RegisterControlsTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Controls", BuildControlsScreen);
}

}  // namespace content
