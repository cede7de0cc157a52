// The base of components that exist once per scene. Instance finds the live copy among the
// active components of the loaded scene, or creates an object named "Controller" carrying
// one; a second copy created in a scene destroys its own object. Nothing survives a scene
// change: the objects go with their scene and the next access finds the new ones.
#pragma once

#include "engine/core/Engine.h"

namespace engine {

/// True when instance is the current engine's and its object is not on its way out: the one
/// liveness rule of the scene singletons and the kept run-long instances (KeptSingleton).
inline bool IsLiveInstance(const Component* instance) {
    return instance && Engine::HasCurrent() && &instance->engine() == &Engine::Current() &&
           !instance->gameObject()->isPendingDestroy();
}

template <class T>
class Singleton : public Component {
  public:
    /// The scene's instance, found or created on first use.
    static T* Instance() {
        if (T* live = instance_.get(); IsLiveInstance(live)) return live;
        Engine& engine = Engine::Current();
        T* found = engine.FindObjectOfType<T>();
        if (!found) found = engine.CreateObject("Controller")->AddComponent<T>();
        instance_ = found;
        return found;
    }
    /// The instance if one is live now, without finding or creating one.
    static T* InstanceIfAny() { return instance_.get(); }

  protected:
    void PreAwake() override {
        T* self = static_cast<T*>(this);
        T* live = instance_.get();
        if (!IsLiveInstance(live)) {
            instance_ = self;
        } else if (live != self) {
            engine().Destroy(gameObject());
        }
    }

  private:
    static inline Weak<T> instance_;
};

}  // namespace engine
