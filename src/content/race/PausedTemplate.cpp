/*
 * Builds the pause popup from a small table of buttons and registers that builder as a template.
 * The PausedScreen component is added to the root before the buttons, because each one is bound to
 * a handler on it.
 */
#include "content/race/PausedTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "race/PausedScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Popup.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
namespace palette = kit::palette;

constexpr Color kTitleBlue = Color::Rgb(40, 104, 200);

void BuildPausedScreen(GameObject& root) {
    GameObject* panel = kit::MakePopup(root, {480, 470});
    auto* screen = root.AddComponent<PausedScreen>();
    kit::MakePopupTitle(panel, "txt-paused", kTitleBlue, 380);
    struct Choice {
        const char* name;
        const char* tag;
        Color color;
        void (PausedScreen::*handler)(GameObject*);
    };
    // Table order is the order on screen from top to bottom, and the first row also takes the
    // first focus.
    const Choice choices[] = {
        {"BtnResume", "txt-resume", palette::kGreen, &PausedScreen::OnCloseButtonPressed},
        {"BtnRestart", "txt-restart", palette::kBlue, &PausedScreen::OnResetButtonPressed},
        {"BtnHome", "txt-home", palette::kRed, &PausedScreen::OnBackHomeButtonPressed},
    };
    // Offsets from the panel's top edge: -172, -270 and -368. Steps of 98 leave 18 between buttons
    // 80 high.
    float y = -172;
    auto* scope = root.AddComponent<engine::FocusScope>();
    for (const Choice& c : choices) {
        engine::Button* button =
            kit::MakeButton(panel, c.name, c.tag, {0.5f, 1}, {0, y}, {300, 80}, c.color);
        kit::Bind(button, screen, c.handler);
        // The list is empty only on the first pass, so later buttons are not added.
        if (scope->firstFocus.empty()) scope->firstFocus.emplace_back(button);  // RESUME
        y -= 98;
    }
}

}  // namespace

void RegisterPausedTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Paused", BuildPausedScreen);
}

}  // namespace content
