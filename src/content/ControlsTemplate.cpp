/*
 * Builds the controls screen: a panel with one row for each input action, three buttons to a row,
 * a message line, and reset and close buttons. The builder puts a ControlsScreen on the root
 * first, then each row appends its cells to that component's table. A cell's button reports its
 * index in that table when pressed, so table order and button order must stay in step. What a
 * press does is left to ControlsScreen; only layout and wiring are done here.
 */
#include "content/ControlsTemplate.h"

#include <cctype>
#include <string>

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ControlsScreen.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kPanelSize{880, 650};
constexpr Vec2 kCellSize{170, 52};
// Rows go down from here by kRowStep, at -182, -246, -310 and so on. With cells 52 high, a step of
// 64 leaves a gap of 12 between rows.
constexpr float kFirstRowY = -182;  // from the panel's top
constexpr float kRowStep = 64;
constexpr float kLabelX = -300;
// The columns are 188 and 200 apart, so cells 170 wide do not touch.
constexpr float kColumnX[3] = {-70, 118, 318};  // key 1, key 2, controller
constexpr Color kPadColor = Color::Rgb(124, 88, 204);
constexpr Color kCaption = Color::Rgb(200, 214, 240);

// Raises only the first letter, so "gas" becomes "Gas". The cast to unsigned char is needed
// because toupper is undefined for a negative char.
std::string Capitalised(std::string name) {
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Looks the text up by the child's name, "Caption", so it depends on the button being built with a
// child of that name; without one the result is null.
engine::Text* CaptionOf(engine::Button* button) {
    GameObject* caption = button->gameObject()->Find("Caption");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

GameObject* BuildPanel(GameObject& root) {
    kit::Stretch(&root);
    kit::MakeBackdrop(&root);
    GameObject* panel =
        kit::MakePanel(&root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize, palette::kPanelEdge, 36)
            ->gameObject();
    // Centred and 12 smaller each way, 868 by 638 on 880 by 650, so a rim of 6 in the edge colour
    // shows all round.
    kit::MakePanel(panel, "Face", {0.5f, 0.5f}, {0, 0}, kPanelSize - Vec2{12, 12},
                   palette::kPanel.WithAlpha(1), 31)
        ->raycastTarget = false;
    GameObject* bar =
        kit::MakePanel(panel, "TitleBar", {0.5f, 1}, {0, -58}, {440, 76}, palette::kBlue, 38)
            ->gameObject();
    bar->GetComponent<engine::Image>()->raycastTarget = false;
    kit::Localize(kit::MakeLabel(bar, "lblTitle", "", 44, {0.5f, 0.5f}, {0, 2}, {420, 68}),
                  "txt-controls");
    // Centred over the two key columns: (-70 + 118) / 2 puts it at x = 24.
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
    // The capitalised form goes into object names and the plain form into the text tag: "gas"
    // gives "lblGas", "BtnGasKey1" and "txt-gas".
    const std::string name = Capitalised(engine::InputBindings::ActionName(action));
    kit::Localize(kit::MakeLabel(panel, "lbl" + name, "", 30, {0.5f, 1}, {kLabelX, y}, {240, 52},
                                 engine::TextAnchor::MiddleLeft),
                  "txt-" + engine::InputBindings::ActionName(action));
    const char* suffix[3] = {"Key1", "Key2", "Pad"};
    // The third column maps to the screen's own pad slot constant, so the column number must not
    // be used as the slot.
    const int slots[3] = {0, 1, ControlsScreen::kPadSlot};
    for (int c = 0; c < 3; ++c) {
        engine::Button* button =
            kit::MakeButton(panel, "Btn" + name + suffix[c], " ", {0.5f, 1}, {kColumnX[c], y},
                            kCellSize, c == 2 ? kPadColor : palette::kBlue);
        // Taken before the push, so it is the position the new cell is about to get: 0, 1, 2 in
        // the first row, 3, 4, 5 in the second. The listener keeps this index and not a pointer to
        // the cell, because later pushes may move the cells.
        const int index = static_cast<int>(screen->cells.size());
        screen->cells.push_back({CaptionOf(button), action, slots[c]});
        GameObject* object = button->gameObject();
        button->onClick.AddListener(
            screen, [screen, object, index] { screen->OnCellPressed(object, index); });
        // The list is empty just for the first button built, so no later cell is added to it.
        if (scope->firstFocus.empty()) scope->firstFocus.emplace_back(button);  // gas, first key
    }
}

void BuildControlsScreen(GameObject& root) {
    GameObject* panel = BuildPanel(root);
    // Must exist before the rows are built, since BuildRow appends to its cells and uses it as the
    // listeners' owner.
    auto* screen = root.AddComponent<ControlsScreen>();
    auto* scope = root.AddComponent<engine::FocusScope>();
    float y = kFirstRowY;
    // The order of kActions sets both the order of the rows on the panel and the order of the
    // cells in the table.
    for (engine::InputAction action : engine::InputBindings::kActions) {
        BuildRow(panel, screen, action, y, scope);
        y -= kRowStep;
    }
    // Starts empty; the screen component gets the pointer so that it has a line to write to.
    screen->message =
        kit::MakeLabel(panel, "lblControlsMessage", "", 24, {0.5f, 0}, {0, 128}, {820, 40},
                       engine::TextAnchor::MiddleCenter, palette::kGold, false);
    engine::Button* reset = kit::MakeButton(panel, "BtnResetControls", "txt-reset", {0.5f, 0},
                                            {0, 60}, {260, 72}, palette::kRed);
    // Captured by value so the handler is told which object was pressed, as with the cells and the
    // close button.
    GameObject* resetObject = reset->gameObject();
    reset->onClick.AddListener(
        screen, [screen, resetObject] { screen->OnResetButtonPressed(resetObject); });
    engine::Button* close = kit::MakeButton(panel, "BtnCloseControls", "X", {1, 1}, {-44, -44},
                                            {64, 64}, palette::kRed);
    GameObject* closeObject = close->gameObject();
    close->onClick.AddListener(
        screen, [screen, closeObject] { screen->OnCloseButtonPressed(closeObject); });
}

}  // namespace

void RegisterControlsTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Controls", BuildControlsScreen);
}

}  // namespace content
