/*
 * Both hooks look for a PopupAnimation on the screen and report whether one took over; a null
 * screen counts as having none, so it gives false too.
 */
#include "screens/stack/ExtentionMethods.h"

#include "engine/core/GameObject.h"
#include "screens/animations/PopupAnimation.h"

bool ExtentionMethods::OnWindowLoad(engine::GameObject* screen) {
    auto* popup = screen ? screen->GetComponent<PopupAnimation>() : nullptr;
    if (!popup) return false;
    popup->OnWindowAdded();
    return true;
}

bool ExtentionMethods::OnWindowRemove(engine::GameObject* screen) {
    auto* popup = screen ? screen->GetComponent<PopupAnimation>() : nullptr;
    if (!popup) return false;
    popup->OnWindowRemove();
    return true;
}
