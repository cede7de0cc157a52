/*
 * Builds the quit question as an opaque panel over a backdrop and registers that builder under its
 * prefab path. QuitconfirmGame on the root receives both answers; this code only wires the buttons
 * to it.
 */
#include "content/home/QuitConfirmTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "screens/home/QuitconfirmGame.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

namespace palette = kit::palette;

void BuildQuitConfirm(engine::GameObject& root) {
    kit::Stretch(&root);
    kit::MakeBackdrop(&root);
    // Added before the buttons, because both bindings below need the component to exist.
    auto* quit = root.AddComponent<QuitconfirmGame>();
    engine::Image* panel =
        kit::MakePanel(&root, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 300},
                       palette::kPanel.WithAlpha(1), 28);  // opaque: no garage through it
    engine::GameObject* p = panel->gameObject();
    kit::Localize(kit::MakeLabel(p, "lblMessage", "", 44, {0.5f, 1}, {0, -80}, {500, 80}),
                  "txt-quit-confirm");
    // The two buttons mirror each other about the panel's middle: centred at x -125 and 125 and
    // 200 wide, they leave a gap of 50 between them.
    engine::Button* stay = kit::MakeButton(p, "BtnStay", "txt-stay", {0.5f, 0}, {-125, 75},
                                           {200, 80}, palette::kGreen);
    engine::Button* leave =
        kit::MakeButton(p, "BtnQuit", "txt-quit", {0.5f, 0}, {125, 75}, {200, 80}, palette::kRed);
    kit::Bind(stay, quit, &QuitconfirmGame::OnStayButtonPressed);
    kit::Bind(leave, quit, &QuitconfirmGame::OnQuitButtonPressed);
    // Only the stay button is handed to the focus scope; the quit button is not in its list.
    engine::FocusScope::Add(&root, {stay});
}

}  // namespace

void RegisterQuitConfirmTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Quit-Confirm-Game", BuildQuitConfirm);
}

}  // namespace content
