/*
 * Builds the dialog from its template, fills in the two texts and wires the button to destroy the
 * whole object. InstallAsPresenter gives the device the same path, ignoring the returned pointer.
 */
#include "screens/dialogs/MessageDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/log.h"

MessageDialog* MessageDialog::Present(const std::string& message, const std::string& button) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Template* source = engine.LoadTemplate(kTemplate);
    engine::GameObject* object = source ? engine.Instantiate(*source) : nullptr;
    MessageDialog* dialog = object ? object->GetComponent<MessageDialog>() : nullptr;
    if (!dialog) {
        platform::Log::Debug("Dialog: no dialog template at " + kTemplate + "; not shown");
        // An object spawned without the component would otherwise stay in the scene with nothing
        // to close it.
        if (object) engine.Destroy(object);
        return nullptr;
    }
    object->name = "MessageDialog";
    // Each part is optional: a template that lacks one still shows the rest.
    if (dialog->txtMessage) dialog->txtMessage->text = message;
    if (dialog->txtButton) dialog->txtButton->text = button;
    if (engine::Button* close = dialog->btnClose.get())
        close->onClick.AddListener(dialog, [dialog] { dialog->Close(); });
    return dialog;
}

void MessageDialog::InstallAsPresenter() {
    platform::Device::SetDialogPresenter(
        [](const std::string& message, const std::string& button) { Present(message, button); });
}

void MessageDialog::Close() {
    engine().Destroy(gameObject());
}
