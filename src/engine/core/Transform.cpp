/*
 * Builds 2D placement matrices and works out world position, rotation and scale by walking up the
 * chain of parents on every call; between calls a transform keeps just the sine and cosine of its
 * own rotation. LocalTrs is the building block: LocalToWorld multiplies the parents' matrices onto
 * it, and point conversions go through that product. The setters turn a world value into local
 * fields through the parent, so the object follows when the parent moves later.
 */
#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/FloatMath.h"
#include "engine/core/GameObject.h"

namespace engine {

// The product applies o first and this second, so o's translation passes through this linear part
// before tx and ty are added; swapping the operands gives a different transform.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on one axis makes the determinant 0. Returning the identity avoids the
    // division, and InverseTransformPoint then hands world points back unchanged.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * kDegToRad;
    const float cs = engine::Cos(r), sn = engine::Sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Transform::LocalTrs() const {
    // Compared bit for bit: -0 and 0 (whose sines differ in sign) are different rotations here.
    if (std::bit_cast<uint32_t>(localRotation) != std::bit_cast<uint32_t>(turnedBy_)) {
        const float r = localRotation * kDegToRad;
        turnCos_ = engine::Cos(r);
        turnSin_ = engine::Sin(r);
        turnedBy_ = localRotation;
    }
    const float cs = turnCos_, sn = turnSin_;
    return {cs * localScale.x, sn * localScale.x, -sn * localScale.y,
            cs * localScale.y, localPosition.x,   localPosition.y};
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalTrs();
    // Each parent multiplies from the left, so the object's own placement acts first and the
    // root's last.
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().LocalTrs() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition.z;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) z += p->transform().localPosition.z;
    if (!owner_->parent()) return localPosition;
    const Vec2 xy = owner_->parent()->transform().TransformPoint(localPosition.xy());
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 p) {
    GameObject* parent = owner_->parent();
    if (!parent) {
        localPosition = p;
        return;
    }
    const Vec2 local = parent->transform().InverseTransformPoint(p.xy());
    // Depth bypasses the matrices and simply adds up: with the parent at world z 3, a wanted z of
    // 5 is stored as 2.
    localPosition = {local.x, local.y, p.z - (parent->transform().position().z)};
}

float Transform::rotation() const {
    float r = localRotation;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localRotation;
    return Repeat360(r);
}

void Transform::SetRotation(float degrees) {
    const float parentRotation = owner_->parent() ? owner_->parent()->transform().rotation() : 0;
    localRotation = Repeat360(degrees - parentRotation);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (GameObject* p = owner_->parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
    }
    return s;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return LocalToWorld().ApplyVector(local);
}

Vec2 Transform::right() const {
    const float r = rotation() * kDegToRad;
    return {engine::Cos(r), engine::Sin(r)};
}

Vec2 Transform::up() const {
    const float r = rotation() * kDegToRad;
    return {-engine::Sin(r), engine::Cos(r)};
}

}  // namespace engine
