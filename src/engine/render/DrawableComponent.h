// The base of components drawn in the world (sprites, polygons, strips, particles): a
// sorting order, and registration with the renderer while the component is enabled on an
// active object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawableComponent : public Component, public WorldDrawable {
  public:
    /// Lower orders are drawn first (behind); may be negative.
    int sortingOrder = 0;

    int SortingOrder() const override { return sortingOrder; }
    bool Visible() const override { return isActiveAndEnabled(); }
    float SortingDepth() const override;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The matrix from this object's space to screen pixels through camera.
    Affine2 LocalToScreen(const Camera& camera) const;

  private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
