/*
 * Null-tolerant helpers over objects, components and layout rectangles: given null, the setters do
 * nothing and the getters return a default vector. Only the active and enable setters compare
 * before writing; the position and loop setters write every time.
 */
#include "screens/stack/OrvGameExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"

void OrvGameExtension::SetActiveOp(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void OrvGameExtension::SetEnableOp(engine::Component* label, bool enabled) {
    if (label && label->enabled() != enabled) label->SetEnabled(enabled);
}

void OrvGameExtension::SetPosition(engine::GameObject* object, float x, float y, float z) {
    if (object) object->transform().SetPosition({x, y, z});
}

void OrvGameExtension::SetPosition(engine::RectTransform* rect, float x, float y) {
    if (rect) rect->SetAnchoredPosition({x, y});
}

engine::Vec3 OrvGameExtension::GetPosition(const engine::GameObject* object) {
    // The default vector looks like a real position, so a caller that must tell the two apart has
    // to check for null first.
    return object ? object->transform().position() : engine::Vec3{};
}

engine::Vec2 OrvGameExtension::GetPosition(const engine::RectTransform* rect) {
    return rect ? rect->anchoredPosition() : engine::Vec2{};
}

void OrvGameExtension::SetPositionZ(engine::GameObject* object, float z) {
    if (!object) return;
    // The whole position is read and written back: (3, 4, 0) with z 5 becomes (3, 4, 5).
    engine::Vec3 p = object->transform().position();
    p.z = z;
    object->transform().SetPosition(p);
}

void OrvGameExtension::SetParticleLoop(engine::ParticleEmitter* emitter, bool loop) {
    if (emitter) emitter->loop = loop;
}
