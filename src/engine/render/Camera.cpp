/*
 * Converts between world units, screen pixels and viewport fractions for an orthographic view
 * centred on the object's position. Everything derives from orthographicSize and PixelSize, so a
 * resized surface takes effect at the next call without any cached state to refresh. The renderer
 * pointer is held only between OnEnable and OnDisable.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Renderer* renderer = Renderer::Of(Engine::Current());
    return renderer ? renderer->mainCamera() : nullptr;
}

Vec2 Camera::PixelSize() const {
    if (renderer_) {
        const Vec2 size = renderer_->backend().OutputSize();
        // A surface with a zero side also falls through to the fallback size, because aspect and
        // UnitsPerPixel divide by these values.
        if (size.x > 0 && size.y > 0) return size;
    }
    return fallbackPixelSize;
}

float Camera::aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

float Camera::UnitsPerPixel() const {
    return 2 * orthographicSize / PixelSize().y;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const Vec2 size = PixelSize();
    const float perPixel = UnitsPerPixel();
    // Screen y grows downwards, so the world offset is subtracted. With orthographicSize 5 and 720
    // pixels of height, one unit is 72 pixels, and a point one unit above the eye lands at y 288.
    return {(world.x - eye.x) / perPixel + size.x / 2, size.y / 2 - (world.y - eye.y) / perPixel,
            world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const Vec2 size = PixelSize();
    const float perPixel = UnitsPerPixel();
    return {eye.x + (screen.x - size.x / 2) * perPixel, eye.y + (size.y / 2 - screen.y) * perPixel,
            eye.z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = HalfWidth();
    // The eye maps to 0.5 on both axes and y is not flipped, unlike in screen points.
    return {(world.x - eye.x) / (2 * halfWidth) + 0.5f, (world.y - eye.y) / (2 * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 eye = transform().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = HalfWidth();
    return {eye.x + (viewport.x - 0.5f) * 2 * halfWidth,
            eye.y + (viewport.y - 0.5f) * 2 * halfHeight, eye.z + viewport.z};
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Vec3 eye = transform().position();
    const Vec2 size = PixelSize();
    const float scale = 1 / UnitsPerPixel();
    Affine2 m;
    m.a = scale;
    // The negative y scale turns world y up into screen y down; the offsets below put the eye at
    // the middle of the surface. This must agree with WorldToScreenPoint, or drawn objects and
    // converted points drift apart.
    m.d = -scale;
    m.tx = size.x / 2 - eye.x * scale;
    m.ty = size.y / 2 + eye.y * scale;
    return m;
}

void Camera::VisibleWorldRect(Vec2& min, Vec2& max) const {
    const Vec2 eye = transform().position().xy();
    const Vec2 half{HalfWidth(), orthographicSize};
    min = eye - half;
    max = eye + half;
}

void Camera::OnEnable() {
    renderer_ = Renderer::Of(engine());
    if (renderer_) renderer_->Register(this);
}

void Camera::OnDisable() {
    if (renderer_) renderer_->Unregister(this);
    renderer_ = nullptr;
}

}  // namespace engine
