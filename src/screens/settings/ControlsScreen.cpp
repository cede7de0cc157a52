/*
 * Lets the player rebind controls by pressing a cell and then the new key or controller button. A
 * cell press starts a capture in the input system and records the cell in waiting_; Update polls
 * for the captured control, and Take binds it, gives up or shows why it was refused. waiting_ is
 * set exactly while a capture is wanted, and Refresh leaves that cell's caption alone. The
 * captions are otherwise read from the bindings, so they follow every change once Refresh runs.
 */
#include "screens/settings/ControlsScreen.h"

#include <algorithm>
#include <cctype>

#include "base/InputLocks.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationExtention.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

namespace {

const char* kNone = "-";

std::string Upper(std::string text) {
    // toupper is undefined for negative values, so each character is passed as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The action's name on the screen, in the current language.
std::string ActionTag(engine::InputAction action) {
    return "txt-" + engine::InputBindings::ActionName(action);
}

void Tap(engine::GameObject* button, std::function<void()> action) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short, std::move(action));
}

}  // namespace

std::string ControlsScreen::KeyLabel(engine::Key key) {
    switch (key) {
        case engine::Key::None:
            return kNone;
        case engine::Key::LShift:
            return "L-SHIFT";
        case engine::Key::RShift:
            return "R-SHIFT";
        case engine::Key::LCtrl:
            return "L-CTRL";
        case engine::Key::RCtrl:
            return "R-CTRL";
        case engine::Key::LAlt:
            return "L-ALT";
        case engine::Key::RAlt:
            return "R-ALT";
        default:
            return Upper(engine::KeyName(key));
    }
}

std::string ControlsScreen::PadLabel(engine::PadButton button) {
    if (button == engine::PadButton::None) return kNone;
    std::string name = Upper(engine::PadButtonName(button));
    // rfind from position 0 tests for the prefix, whose five characters are then cut: "DPAD-UP"
    // becomes "D-PAD UP".
    if (name.rfind("DPAD-", 0) == 0) return "D-PAD " + name.substr(5);
    return name;
}

engine::Input* ControlsScreen::input() const {
    return engine::Input::Of(engine());
}

void ControlsScreen::OnEnable() {
    waiting_.reset();
    Refresh();
    if (engine::Text* m = message.get()) m->text = "";
}

void ControlsScreen::OnDisable() {
    // Closing the screen in mid-wait must end the capture too, as Update is no longer there to
    // collect its result.
    if (waiting_)
        if (engine::Input* in = input()) in->CancelCapture();
    waiting_.reset();
}

void ControlsScreen::OnCellPressed(engine::GameObject* button, int cell) {
    // The only range check on the index; Wait and Take use it unchecked.
    if (cell < 0 || cell >= static_cast<int>(cells.size())) return;
    // The weak pointer turns the action into nothing if the screen is gone when it runs.
    Tap(button, [self = engine::Weak<ControlsScreen>(this), cell] {
        if (self) self->Wait(cell);
    });
}

void ControlsScreen::Wait(int cell) {
    engine::Input* in = input();
    if (!in) return;
    // Set before Refresh, which skips the waiting cell and rewrites the others. If another cell
    // was waiting, its question mark gives way to its binding again.
    waiting_ = cell;
    in->BeginCapture();
    Refresh();
    if (engine::Text* caption = cells[static_cast<size_t>(cell)].caption.get())
        caption->text = std::string(1, '?');
    ShowMessage("txt-press-key", "", "");
}

void ControlsScreen::OnResetButtonPressed(engine::GameObject* button) {
    Tap(button, [self = engine::Weak<ControlsScreen>(this)] {
        if (!self) return;
        if (engine::Input* in = self->input()) in->bindings().ResetToDefaults();
        self->Refresh();
        if (engine::Text* m = self->message.get()) m->text = "";
    });
}

void ControlsScreen::OnCloseButtonPressed(engine::GameObject* button) {
    Tap(button, [] { StackManager::Instance()->OnCloseButtonPressed(); });
}

void ControlsScreen::Update() {
    engine::Input* in = input();
    if (!waiting_ || !in) return;
    // Empty until a control has been captured, so the wait goes on over as many frames as the
    // player needs.
    if (auto control = in->TakeCaptured()) Take(*control);
}

void ControlsScreen::Take(const engine::InputControl& control) {
    const Cell cell = cells[static_cast<size_t>(*waiting_)];
    // The wait is over whatever the outcome. It must be cleared before the Refresh at the end, or
    // this cell would be skipped and keep its question mark.
    waiting_.reset();
    engine::InputBindings& bindings = input()->bindings();
    // These three controls end the wait without a change, so none of them can be bound from this
    // screen.
    const bool giveUp = control.key == engine::Key::Escape || control.pad == engine::PadButton::B ||
                        control.pad == engine::PadButton::Back;
    if (giveUp) {
        if (engine::Text* m = message.get()) m->text = "";
    } else if (control.pad != engine::PadButton::None) {
        // The kind of control decides, not the cell: a controller button pressed for a key cell
        // still becomes the action's controller button.
        const auto result = bindings.BindPad(cell.action, control.pad);
        if (result.ok()) {
            if (engine::Text* m = message.get()) m->text = "";
        } else {
            Refuse(result, PadLabel(control.pad));
        }
    } else {
        // A key pressed for the controller cell goes to the row's first key.
        const int slot = cell.slot == kPadSlot ? 0 : cell.slot;
        // Backspace empties a key cell by binding None to its slot. Pressed for the controller
        // cell it is an ordinary key and is bound to slot 0.
        const engine::Key key = control.key == engine::Key::Backspace && cell.slot != kPadSlot
                                    ? engine::Key::None
                                    : control.key;
        const auto result = bindings.BindKey(cell.action, slot, key);
        if (result.ok()) {
            if (engine::Text* m = message.get()) m->text = "";
        } else {
            // Names the key that was pressed, not the one passed to BindKey: a refused clearing
            // speaks of Backspace instead of "-".
            Refuse(result, KeyLabel(control.key));
        }
    }
    // All cells are redrawn after success, refusal or giving up, which also replaces the question
    // mark.
    Refresh();
}

void ControlsScreen::Refuse(const engine::BindResult& result, const std::string& what) {
    // Only a control that is taken has a holder to name, shown in the current language; any other
    // refusal names just the control.
    if (result.refusal == engine::BindRefusal::Taken) {
        const std::string action =
            LocalizationManager::Instance()->GetLocalizedTextForTag(ActionTag(result.holder));
        ShowMessage("txt-key-taken", what, action);
    } else {
        ShowMessage("txt-key-kept", what, "");
    }
}

void ControlsScreen::ShowMessage(const std::string& tag, const std::string& key,
                                 const std::string& action) {
    LocalizationExtention::SetLocalizedTextForTag(
        message.get(), tag,
        {SpecialTagReplacer("[key]", key), SpecialTagReplacer("[action]", action)});
}

void ControlsScreen::Refresh() {
    const engine::Input* in = input();
    if (!in) return;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Text* caption = cells[i].caption.get();
        // The waiting cell keeps its question mark until Take or OnEnable clears waiting_.
        if (!caption || (waiting_ && static_cast<size_t>(*waiting_) == i)) continue;
        const engine::ActionBinding& b = in->bindings().Of(cells[i].action);
        caption->text = cells[i].slot == kPadSlot
                            ? PadLabel(b.pad)
                            : KeyLabel(b.keys[static_cast<size_t>(cells[i].slot)]);
    }
}
