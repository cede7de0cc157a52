// Marks a screen whose controls a controller or the keyboard can reach: the focus moves
// between the interactable controls under the scope's object (those of a scope nested inside
// belong to that one), starting on the first of firstFocus that can take it. The newest
// enabled scope with a control the pointer could press (nothing covers it) holds the focus;
// when it goes, the scope under it gets back the control it had. A screen opts in with one
// line:  engine::FocusScope::Add(screenRoot, {startButton});
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Selectable;

/// One of the four ways the focus moves.
enum class MoveDirection { Up, Down, Left, Right };

/// A control (or a component above it, a carousel) that moves the focus its own way: the
/// navigator offers it the move first; true means handled (it may call FocusNavigator's
/// SetFocus itself), false lets the nearest control in that direction take the focus. A focus
/// coming in from outside may be sent on to the control the group holds (its centred card).
class MoveHandler {
  public:
    virtual ~MoveHandler() = default;
    /// The player asked to move the focus from the focused control in direction.
    virtual bool OnMove(MoveDirection direction) = 0;
    /// The focus comes in from outside onto target, a control under this component; the
    /// control it lands on instead (null or target: target).
    virtual Selectable* OnEnter(Selectable* target) { return target; }
};

class FocusScope : public Component {
  public:
    /// The controls the focus starts on, best first; the first that can take it wins. Empty:
    /// the top-left control.
    std::vector<Weak<Selectable>> firstFocus;
    /// The control the scope had last (restored when the scope holds the focus again).
    Weak<Selectable> lastFocused;

    /// Puts a scope on root starting on the first of first that can take the focus.
    static FocusScope* Add(GameObject* root, std::initializer_list<Selectable*> first);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
