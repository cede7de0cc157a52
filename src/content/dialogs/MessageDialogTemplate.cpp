/*
 * Registers a builder for a modal message dialog under MessageDialog::kTemplate; the builder lays
 * a panel with one label and one button over a backdrop and hands those widgets to the
 * MessageDialog component through its pointers.
 */
#include "content/dialogs/MessageDialogTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

using engine::GameObject;
namespace palette = kit::palette;

// Over every other canvas of a scene, ads and fades included.
constexpr int kDialogOrder = 20000;

void BuildMessageDialog(GameObject& root) {
    kit::Stretch(&root);
    kit::AddCanvas(root, kDialogOrder);  // over every other canvas
    kit::MakeBackdrop(&root);            // takes every touch behind the dialog
    // Added before the panel so that its fields can be filled as each widget is made.
    auto* dialog = root.AddComponent<MessageDialog>();
    GameObject* panel = kit::MakeRimmedPanel(&root, "Panel", {620, 330})->gameObject();
    dialog->txtMessage =
        kit::MakeLabel(panel, "lblMessage", "", 30, {0.5f, 1}, {0, -100}, {540, 150});
    engine::Button* ok =
        kit::MakeButton(panel, "BtnDialogOk", "", {0.5f, 0}, {0, 70}, {240, 84}, palette::kGreen);
    // The caption's box is 220 by 76 inside a 240 by 84 button, leaving 20 units of width and 8 of
    // height as margin.
    dialog->txtButton =
        kit::MakeLabel(ok->gameObject(), "Caption", "", 36, {0.5f, 0.5f}, {0, 0}, {220, 76});
    dialog->btnClose = ok;
    engine::FocusScope::Add(&root, {ok});
}

}  // namespace

void RegisterMessageDialogTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(MessageDialog::kTemplate, BuildMessageDialog);
}

}  // namespace content
