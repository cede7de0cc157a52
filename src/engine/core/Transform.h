// Position, rotation and scale of a scene object relative to its parent. Rotation is one
// angle about the screen's normal, in degrees, counter-clockwise positive; world values are
// derived through the parents. Depth (z) only orders drawing.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// A 2D affine transform: world = M * local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  ///< linear part: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0;              ///< translation

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    /// The inverse transform (identity when singular).
    Affine2 Inverse() const;
    /// Scale, then rotate by degrees, then translate.
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s);
};

/// The transform of one scene object.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    /// The object this transform belongs to.
    GameObject* gameObject() const { return owner_; }

    /// Position relative to the parent (metres in the world, pixels under a canvas).
    Vec3 localPosition;
    /// Rotation relative to the parent, degrees counter-clockwise.
    float localRotation = 0;
    /// Scale relative to the parent.
    Vec3 localScale{1, 1, 1};

    /// World position (z is the sum of the depths).
    Vec3 position() const;
    /// Moves the object so that its world position is p.
    void SetPosition(Vec3 p);
    /// World rotation in degrees, 0..360.
    float rotation() const;
    /// Rotates the object so that its world rotation is degrees.
    void SetRotation(float degrees);
    /// World scale along x and y (products of the local scales).
    Vec2 lossyScale() const;
    /// The matrix from this object's space to world space.
    Affine2 LocalToWorld() const;
    /// A point in this object's space, in world space.
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    /// A world point in this object's space.
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    /// A direction in this object's space, in world space (rotated and scaled).
    Vec2 TransformDirection(Vec2 local) const;
    /// The object's +x axis in world space, unit length.
    Vec2 right() const;
    /// The object's +y axis in world space, unit length.
    Vec2 up() const;
    /// Moves by a world-space offset.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

  private:
    // The transform's own placement in its parent; the cosine and sine of the last rotation
    // it was made with are kept (the same numbers they would be worked out to again).
    Affine2 LocalTrs() const;

    GameObject* owner_;
    mutable float turnedBy_ = 0;
    mutable float turnCos_ = 1;
    mutable float turnSin_ = 0;
};

}  // namespace engine
