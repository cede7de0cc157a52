// A pressable control: onClick when a pointer goes down and up on it without dragging away,
// and onPress / onRelease around every hold (the race's gas and brake pedals are held
// buttons). A press that turns into a drag of a scroll view above it is released, not clicked.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    /// Raised on a click while interactable.
    UiEvent<> onClick;
    /// Raised when the first pointer goes down on it while interactable.
    UiEvent<> onPress;
    /// Raised when the last pointer holding it lets go (or the hold is taken over or switched off).
    UiEvent<> onRelease;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;
};

}  // namespace engine
