// Calls a physics callback on every component of an object. The object is watched through
// a weak handle and the component list is re-read after each call, so a callback may add
// components, destroy objects or load a scene. Objects waiting for destruction get nothing.
// Internal to the physics module.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

/// Calls call(component) for each component of target while target and other live.
template <class Other, class Call>
void ForEachComponent(const Weak<GameObject>& target, const Weak<Other>& other, Call&& call) {
    for (size_t i = 0;; ++i) {
        GameObject* object = target.get();
        if (!object || object->isPendingDestroy() || !other) return;
        const auto& components = object->components();
        if (i >= components.size()) return;
        call(*components[i]);
    }
}

}  // namespace engine
