// The one instance of a run-long component: created on first use on a kept object (one that
// survives scene loads) and reached through the class's own Instance(), as the service
// locator and the player data store are. Its liveness follows the scene singletons' rule
// (IsLiveInstance): it counts only while it belongs to the current engine and its object is not
// on its way out, so a fresh engine (a new run, the next test) gets a fresh instance.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"

namespace engine {

template <class T>
class KeptSingleton {
  public:
    /// The live instance, or null; never creates one (safe from OnDestroy at shutdown).
    T* IfAny() const {
        T* live = instance_.get();
        return IsLiveInstance(live) ? live : nullptr;
    }
    /// The live instance, or a new one on a kept object named objectName. ready runs on the new
    /// instance once it is published, so a service that asks for it while it is made gets it.
    template <class Ready>
    T* GetOrCreate(const std::string& objectName, Ready ready) {
        if (T* live = IfAny()) return live;
        Engine& engine = Engine::Current();
        GameObject* object = engine.CreateObject(objectName);
        engine.DontDestroyOnLoad(object);
        T* created = object->AddComponent<T>();
        instance_ = created;
        ready(*created);
        return created;
    }

  private:
    Weak<T> instance_;
};

}  // namespace engine
