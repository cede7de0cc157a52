/*
 * Keeps which keys and controller button trigger each action, and carries player changes through
 * to stored settings. A change runs through one check against reserved inputs and other actions'
 * holdings, alters the table only if accepted, then writes that action back. Loading takes the
 * other direction: stored text is parsed over the defaults, and the results are placed one action
 * at a time so that no input ends up with two actions. Lookups scan the same table, so they see a
 * change at once.
 */
#include "engine/input/InputBindings.h"

#include <sstream>
#include <vector>

#include "platform/log.h"
#include "platform/settings.h"

namespace engine {

namespace {

size_t Index(InputAction action) {
    return static_cast<size_t>(action);
}

std::string KeysKey(InputAction action) {
    return "bind-" + InputBindings::ActionName(action) + "-keys";
}

std::string PadKey(InputAction action) {
    return "bind-" + InputBindings::ActionName(action) + "-pad";
}

// Empty slots are skipped, so slot positions are not preserved: {None, D} is written as one name
// and reads back as {D, None}.
std::string KeysText(const ActionBinding& b) {
    std::string text;
    for (Key k : b.keys) {
        if (k == Key::None) continue;
        if (!text.empty()) text += ' ';
        text += KeyName(k);
    }
    return text;
}

// The keys of a stored text ("right d"), or none when it is not a list of at most two keys.
std::optional<std::array<Key, 2>> ParseKeys(const std::string& text) {
    // Blank text yields two empty slots, not nullopt, so an action whose keys were all removed
    // stays without keys after a reload. An unknown name or a third word rejects the whole text.
    std::istringstream words(text);
    std::array<Key, 2> keys{Key::None, Key::None};
    size_t n = 0;
    for (std::string w; words >> w;) {
        const Key k = KeyFromName(w);
        if (k == Key::None || n == keys.size()) return std::nullopt;
        keys[n++] = k;
    }
    return keys;
}

void Refuse(InputAction action, const std::string& what, const std::string& value) {
    platform::Log::Debug("Input: stored " + what + " '" + value + "' is no binding of " +
                         InputBindings::ActionName(action) + "; its default stays");
}

void Drop(InputAction action, const std::string& what) {
    platform::Log::Debug("Input: stored " + what + " of " + InputBindings::ActionName(action) +
                         " is kept by the game or bound already; it is left out");
}

}  // namespace

InputBindings::InputBindings() {
    for (InputAction a : kActions) bindings_[Index(a)] = Default(a);
}

// The defaults must neither overlap nor use reserved inputs, because Load passes them through
// Place, which would drop the later claim.
ActionBinding InputBindings::Default(InputAction action) {
    switch (action) {
        case InputAction::Gas:
            return {{Key::Right, Key::D}, PadButton::RightTrigger};
        case InputAction::Brake:
            return {{Key::Left, Key::A}, PadButton::LeftTrigger};
        case InputAction::Nitro:
            return {{Key::Up, Key::W}, PadButton::A};
        case InputAction::Push:
            return {{Key::Space, Key::None}, PadButton::X};
        case InputAction::Pause:
            return {{Key::P, Key::None}, PadButton::Start};
        case InputAction::Count:
            break;
    }
    return {};
}

// These names are part of the settings keys, so changing one orphans the bindings already stored
// under it.
std::string InputBindings::ActionName(InputAction action) {
    switch (action) {
        case InputAction::Gas:
            return "gas";
        case InputAction::Brake:
            return "brake";
        case InputAction::Nitro:
            return "nitro";
        case InputAction::Push:
            return "push";
        case InputAction::Pause:
            return "pause";
        case InputAction::Count:
            break;
    }
    return "";
}

std::optional<InputAction> InputBindings::ActionFromName(const std::string& name) {
    for (InputAction a : kActions)
        if (ActionName(a) == name) return a;
    return std::nullopt;
}

bool InputBindings::IsReserved(Key key) {
    return key == Key::Escape || key == Key::F11;
}

bool InputBindings::IsReserved(PadButton button) {
    return button == PadButton::B || button == PadButton::Back || button == PadButton::Guide;
}

const ActionBinding& InputBindings::Of(InputAction action) const {
    // An action outside the table, such as Count, reads as the first entry (Gas), which keeps the
    // returned reference valid.
    return bindings_[Index(action) < bindings_.size() ? Index(action) : 0];
}

std::optional<InputAction> InputBindings::ActionOf(Key key) const {
    // None marks an empty slot and has no holder. Without this return, clearing a key of Gas would
    // find the empty second slot of Push's defaults and be refused as Taken.
    if (key == Key::None) return std::nullopt;
    for (InputAction a : kActions)
        for (Key k : Of(a).keys)
            if (k == key) return a;
    return std::nullopt;
}

std::optional<InputAction> InputBindings::ActionOf(PadButton button) const {
    if (button == PadButton::None) return std::nullopt;
    for (InputAction a : kActions)
        if (Of(a).pad == button) return a;
    return std::nullopt;
}

BindResult InputBindings::Check(InputAction action, std::optional<InputAction> holder,
                                bool reserved) const {
    if (reserved) return {BindRefusal::Reserved, InputAction::Count};
    // An action may be given an input it already holds; only a different holder refuses it.
    if (holder && *holder != action) return {BindRefusal::Taken, *holder};
    return {};
}

BindResult InputBindings::BindKey(InputAction action, int slot, Key key) {
    // A bad action or slot is also answered with Reserved, and nothing changes.
    if (Index(action) >= bindings_.size() || slot < 0 || slot >= kKeySlots)
        return {BindRefusal::Reserved, InputAction::Count};
    const BindResult result = Check(action, ActionOf(key), key != Key::None && IsReserved(key));
    if (!result.ok()) return result;
    ActionBinding& b = bindings_[Index(action)];
    // The same key in the action's other slot moves here instead of counting twice.
    for (Key& k : b.keys)
        if (k == key) k = Key::None;
    // With Gas on {Right, D}, binding D to slot 0 first clears slot 1, then overwrites Right,
    // leaving {D, None}.
    b.keys[static_cast<size_t>(slot)] = key;
    Store(action);
    return result;
}

BindResult InputBindings::BindPad(InputAction action, PadButton button) {
    if (Index(action) >= bindings_.size()) return {BindRefusal::Reserved, InputAction::Count};
    const BindResult result =
        Check(action, ActionOf(button), button != PadButton::None && IsReserved(button));
    if (!result.ok()) return result;
    bindings_[Index(action)].pad = button;
    Store(action);
    return result;
}

void InputBindings::ResetToDefaults() {
    for (InputAction a : kActions) {
        bindings_[Index(a)] = Default(a);
        if (!store_) continue;
        // The entries are deleted, not rewritten with default values, so the next load finds none
        // and takes whatever Default returns then.
        store_->DeleteKey(KeysKey(a));
        store_->DeleteKey(PadKey(a));
    }
}

// The store is not owned and must stay alive while it is set. Passing null keeps the current
// bindings and makes later changes memory-only.
void InputBindings::UseStore(platform::Settings* store) {
    store_ = store;
    if (store_) Load();
}

void InputBindings::Load() {
    std::array<ActionBinding, 5> stored;
    for (InputAction a : kActions) stored[Index(a)] = Stored(a);
    // Placed in order, each against those placed before it: a key two actions claim (a
    // hand-edited store) stays with the first and is reported for the second; nothing is
    // written back.
    bindings_ = {};
    // The table has to be empty before this loop, since Place also counts the action's own entries
    // as taken. Unstored defaults compete too: if Gas is stored with A, Brake's default {Left, A}
    // is reduced to Left.
    for (InputAction a : kActions) Place(a, stored[Index(a)]);
}

// Keys and button fall back separately, so unreadable key text does not discard a good stored
// button. Needs a non-null store_, which UseStore checks before loading.
ActionBinding InputBindings::Stored(InputAction action) const {
    ActionBinding b = Default(action);
    if (store_->HasKey(KeysKey(action))) {
        const std::string text = store_->GetString(KeysKey(action));
        if (auto keys = ParseKeys(text))
            b.keys = *keys;
        else
            Refuse(action, KeysKey(action), text);
    }
    if (store_->HasKey(PadKey(action))) {
        const std::string text = store_->GetString(PadKey(action));
        // An unknown name and empty text both give None; only empty text is accepted as a
        // deliberately removed button.
        const PadButton pad = PadButtonFromName(text);
        if (pad != PadButton::None || text.empty())
            b.pad = pad;
        else
            Refuse(action, PadKey(action), text);
    }
    return b;
}

// Conflicting inputs are blanked one by one, and the rest of the action's binding is kept.
void InputBindings::Place(InputAction action, ActionBinding wanted) {
    for (Key& k : wanted.keys)
        if (k != Key::None && (IsReserved(k) || ActionOf(k))) {
            Drop(action, "key '" + KeyName(k) + "'");
            k = Key::None;
        }
    if (wanted.pad != PadButton::None && (IsReserved(wanted.pad) || ActionOf(wanted.pad))) {
        Drop(action, "button '" + PadButtonName(wanted.pad) + "'");
        wanted.pad = PadButton::None;
    }
    bindings_[Index(action)] = wanted;
}

// Runs after the table has changed, as it reads the new values from there. Both entries are
// written even if only one changed, so rebinding a key also stores the current button.
void InputBindings::Store(InputAction action) {
    if (!store_) return;
    const ActionBinding& b = Of(action);
    store_->SetString(KeysKey(action), KeysText(b));
    store_->SetString(PadKey(action), PadButtonName(b.pad));
}

}  // namespace engine
