/*
 * Turns pointer callbacks into button events; a release is reported even after the button stops
 * being interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    if (AddPress(e.pointerId)) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (RemovePress(e.pointerId)) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    // Read before the base call, which may clear the presses.
    const bool held = isPressed();
    Selectable::OnDisable();
    if (held) onRelease.Invoke();
}

}  // namespace engine
