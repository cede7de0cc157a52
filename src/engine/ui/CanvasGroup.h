// Fades and switches a whole branch of the user interface: its alpha multiplies the alpha of
// every element below it, and it can make the branch non-interactive or let touches pass
// through it. Animation clips fade it as an alpha target.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/IAlphaTarget.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public IAlphaTarget {
  public:
    /// False: no control below it reacts to touches.
    bool interactable = true;
    /// False: touches pass through the branch to what lies beneath.
    bool blocksRaycasts = true;
    /// True: the groups above do not affect this branch.
    bool ignoreParentGroups = false;

    /// Opacity of the branch, 0..1, multiplied with the groups above unless ignoreParentGroups.
    float alpha() const override { return alpha_; }
    /// Sets the opacity of the branch (limited to 0..1).
    void SetAlpha(float alpha) override;

    /// True when every enabled group from object up to the root lets controls react.
    static bool AllowsInteraction(const GameObject* object);

  private:
    float alpha_ = 1;
};

}  // namespace engine
