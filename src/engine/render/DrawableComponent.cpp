/*
 * Ties drawing to the enabled state: OnEnable looks up the renderer and registers, OnDisable
 * undoes it. A subclass that overrides either must call the base version too, or it is not drawn
 * or stays registered.
 */
#include "engine/render/DrawableComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

float DrawableComponent::SortingDepth() const {
    return transform().position().z;
}

void DrawableComponent::OnEnable() {
    renderer_ = Renderer::Of(engine());
    if (renderer_) renderer_->Register(static_cast<WorldDrawable*>(this));
}

void DrawableComponent::OnDisable() {
    if (renderer_) renderer_->Unregister(static_cast<WorldDrawable*>(this));
    renderer_ = nullptr;
}

Affine2 DrawableComponent::LocalToScreen(const Camera& camera) const {
    return camera.WorldToScreenMatrix() * transform().LocalToWorld();
}

}  // namespace engine
