/*
 * Clamps a branch's opacity and tells whether the enabled groups above an object let it react.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // Tested after this group's own flag, so a group that ignores its parents can still block.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine
