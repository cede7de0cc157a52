// The orthographic 2D camera. It looks down the z axis at its position; orthographicSize is
// half the view height in world units, the width follows the drawing surface's aspect. The
// conversions are exact inverses of each other. Screen points are pixels from the upper left
// (y down, as the pointer reports them); viewport points run 0..1 from the lower left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Renderer;

class Camera : public Component {
  public:
    /// Half the view height, in world units (metres).
    float orthographicSize = 5;
    /// The colour the frame is cleared to before the world is drawn.
    Color backgroundColor = Color::Rgb(49, 77, 121);
    /// Surface size used when no renderer is present, in pixels.
    Vec2 fallbackPixelSize{1280, 720};

    /// The camera of the engine's renderer that draws the world, or null.
    static Camera* main();

    /// Width of the drawing surface in pixels.
    float pixelWidth() const { return PixelSize().x; }
    /// Height of the drawing surface in pixels.
    float pixelHeight() const { return PixelSize().y; }
    /// Width divided by height.
    float aspect() const;
    /// Half the view width in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }

    /// A world point in screen pixels (z: distance in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// A screen point (pixels, z: distance in front of the camera) in the world.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// A world point in viewport units (0..1 from the lower left; z: distance).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// A viewport point (0..1 from the lower left; z: distance) in the world.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The matrix from world units to screen pixels used for drawing.
    Affine2 WorldToScreenMatrix() const;
    /// The world rectangle the camera sees: lower-left and upper-right corners.
    void VisibleWorldRect(Vec2& min, Vec2& max) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 PixelSize() const;
    /// World units per pixel.
    float UnitsPerPixel() const;

    Renderer* renderer_ = nullptr;
};

}  // namespace engine
