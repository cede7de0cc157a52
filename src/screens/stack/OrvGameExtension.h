// Small operations the race and the screens use to change state only when it differs.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
class ParticleEmitter;
class RectTransform;
}  // namespace engine

class OrvGameExtension {
  public:
    /// Activates or deactivates object only when its own flag differs.
    static void SetActiveOp(engine::GameObject* object, bool active);
    /// Enables or disables a component (a text label) only when its flag differs.
    static void SetEnableOp(engine::Component* label, bool enabled);
    /// Sets an object's world position.
    static void SetPosition(engine::GameObject* object, float x, float y, float z);
    /// Sets a layout rectangle's anchored position.
    static void SetPosition(engine::RectTransform* rect, float x, float y);
    /// An object's world position.
    static engine::Vec3 GetPosition(const engine::GameObject* object);
    /// A layout rectangle's anchored position.
    static engine::Vec2 GetPosition(const engine::RectTransform* rect);
    /// Sets an object's world depth, keeping x and y.
    static void SetPositionZ(engine::GameObject* object, float z);
    /// Sets a particle emitter's loop flag.
    static void SetParticleLoop(engine::ParticleEmitter* emitter, bool loop);
};
