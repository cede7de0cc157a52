// The screen "Controls": the race's five actions (gas, brake, nitro, push, pause), each with
// two keys and a controller button. Pressing a cell waits for the new key or button (its
// caption asks for it); what comes next goes to that cell, or to the row's controller cell
// when it is a button. Escape and B give up waiting; Backspace empties a key cell. A key or
// button another action has, or one the game keeps (Escape, F11, B, Back), is refused with a
// message and nothing changes. Every change is a stored setting at once; reset brings back the
// defaults. The back key and the close button close the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"

namespace engine {
class GameObject;
class Input;
class Text;
}  // namespace engine

class ControlsScreen : public engine::Component {
  public:
    /// The column of the controller button (a cell's slot, beside the key slots 0 and 1).
    static constexpr int kPadSlot = -1;

    /// One cell of the table: the caption that shows its key and which binding it is.
    struct Cell {
        engine::Weak<engine::Text> caption;
        engine::InputAction action = engine::InputAction::Gas;
        int slot = 0;  ///< 0 or 1 for the keys, kPadSlot for the controller button
    };
    /// The table's cells, set by the template.
    std::vector<Cell> cells;
    /// The line under the table: what to press, or why a key was refused.
    engine::Weak<engine::Text> message;

    /// A cell was pressed: it waits for the new key or button.
    void OnCellPressed(engine::GameObject* button, int cell);
    /// Every binding back to its default.
    void OnResetButtonPressed(engine::GameObject* button);
    /// Closes the screen by the back-key rule of the stack.
    void OnCloseButtonPressed(engine::GameObject* button);

    /// The cell waiting for its key, if one is.
    std::optional<int> waitingCell() const { return waiting_; }
    /// The caption of a key ("RIGHT", "D", "SPACE") or "-" for none.
    static std::string KeyLabel(engine::Key key);
    /// The caption of a controller button ("A", "LT", "D-PAD UP") or "-" for none.
    static std::string PadLabel(engine::PadButton button);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Input* input() const;
    void Wait(int cell);
    void Take(const engine::InputControl& control);
    void Refuse(const engine::BindResult& result, const std::string& what);
    void ShowMessage(const std::string& tag, const std::string& key, const std::string& action);
    void Refresh();

    std::optional<int> waiting_;
};
