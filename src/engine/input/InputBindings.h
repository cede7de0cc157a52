// The player's bindings of the race's five actions (gas, brake, nitro, push, pause): two keys
// and one controller button each, with defaults. A key or button that another action holds,
// or that the game keeps for itself (Escape and the controller's B and Back are the back key,
// F11 the fullscreen switch), is refused and the bindings stay as they were. With a store the
// bindings are stored settings of their own ("bind-gas-keys" = "right d", "bind-gas-pad" =
// "rt"), written at every change and read back at start; a stored value that is no binding is
// reported once and the action keeps its defaults.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/input/InputTypes.h"

namespace platform {
class Settings;
}

namespace engine {

/// What a binding makes the race do.
enum class InputAction { Gas, Brake, Nitro, Push, Pause, Count };

/// The keys and the controller button of one action; None marks an empty slot.
struct ActionBinding {
    std::array<Key, 2> keys{Key::None, Key::None};  ///< either key does the action
    PadButton pad = PadButton::None;                ///< the controller button that does it
    bool operator==(const ActionBinding&) const = default;
};

/// Why a binding was refused.
enum class BindRefusal {
    None,      ///< accepted
    Reserved,  ///< the game keeps the key or button for itself
    Taken,     ///< another action has it
};

/// The answer to a binding request.
struct BindResult {
    BindRefusal refusal = BindRefusal::None;
    InputAction holder = InputAction::Count;  ///< the action that has it (Taken)
    /// True when the binding was made.
    bool ok() const { return refusal == BindRefusal::None; }
};

class InputBindings {
  public:
    /// Keys an action can have.
    static constexpr int kKeySlots = 2;
    /// Every action, in the order the controls screen lists them.
    static constexpr std::array<InputAction, 5> kActions{InputAction::Gas, InputAction::Brake,
                                                         InputAction::Nitro, InputAction::Push,
                                                         InputAction::Pause};

    /// The defaults, with no store.
    InputBindings();

    /// The default keys and button of an action.
    static ActionBinding Default(InputAction action);
    /// The action's name in stored keys and scripts ("gas", "brake", "nitro", "push", "pause").
    static std::string ActionName(InputAction action);
    /// The action of a name, or none.
    static std::optional<InputAction> ActionFromName(const std::string& name);
    /// True for keys no action may take (Escape, F11).
    static bool IsReserved(Key key);
    /// True for buttons no action may take (B, Back, Guide).
    static bool IsReserved(PadButton button);

    /// The action's current keys and button.
    const ActionBinding& Of(InputAction action) const;
    /// The action that has key, if one does.
    std::optional<InputAction> ActionOf(Key key) const;
    /// The action that has button, if one does.
    std::optional<InputAction> ActionOf(PadButton button) const;

    /// Puts key into the action's slot (0 or 1); Key::None empties the slot. Stored at once.
    BindResult BindKey(InputAction action, int slot, Key key);
    /// Makes button the action's controller button; None removes it. Stored at once.
    BindResult BindPad(InputAction action, PadButton button);
    /// Every action back to its defaults; the stored bindings are removed.
    void ResetToDefaults();

    /// Reads the stored bindings from store and writes every later change there; null: none.
    void UseStore(platform::Settings* store);

  private:
    void Load();
    ActionBinding Stored(InputAction action) const;
    void Place(InputAction action, ActionBinding wanted);
    void Store(InputAction action);
    BindResult Check(InputAction action, std::optional<InputAction> holder, bool reserved) const;

    std::array<ActionBinding, 5> bindings_;
    platform::Settings* store_ = nullptr;
};

}  // namespace engine
