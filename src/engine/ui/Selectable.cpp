/*
 * Turns the set of pointers holding a control, and whether it may be used at all, into a tint on
 * its target graphic. AddPress and RemovePress keep the set and tint at once; LateUpdate tints
 * again, so a change to interactable or to a canvas group above needs no call of its own.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

bool Selectable::GroupsAllowInteraction() const {
    // The same walk as CanvasGroup::AllowsInteraction over the groups found last time.
    const size_t version = engine().structureVersion();
    // Only the list is cached. The groups' own switches are read afresh below, so toggling one
    // takes effect without a rebuild.
    if (!groupsFound_ || groupsVersion_ != version) {
        groups_.clear();
        for (const GameObject* o = gameObject(); o; o = o->parent())
            if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) groups_.push_back(g);
        groupsVersion_ = version;
        groupsFound_ = true;
    }
    for (const CanvasGroup* g : groups_) {
        if (!g->enabled()) continue;
        // Tested before ignoreParentGroups: a group that ignores its parents can still block the
        // control itself.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared before tinting, so a control switched off mid-press does not come back pressed.
    pressedBy_.clear();
    ApplyTint();
}

bool Selectable::AddPress(int pointerId) {
    if (std::find(pressedBy_.begin(), pressedBy_.end(), pointerId) != pressedBy_.end())
        return false;
    pressedBy_.push_back(pointerId);
    ApplyTint();
    return pressedBy_.size() == 1;
}

bool Selectable::RemovePress(int pointerId) {
    const auto it = std::find(pressedBy_.begin(), pressedBy_.end(), pointerId);
    if (it == pressedBy_.end()) return false;
    pressedBy_.erase(it);
    ApplyTint();
    return pressedBy_.empty();
}

void Selectable::ApplyTint() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();  // the image may come after the control
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

}  // namespace engine
