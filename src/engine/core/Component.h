// A behaviour attached to a scene object. Lifecycle: Awake when created on an active object
// (or when the object first becomes active), OnEnable each time it becomes enabled and
// active, Start once before its first FixedUpdate or Update, then FixedUpdate (each physics
// step), Update and LateUpdate (each frame), OnDisable, OnDestroy.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/HandlerKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Collider3D;

class Component : public Object {
  public:
    ~Component() override = default;

    /// The object this component is attached to.
    GameObject* gameObject() const { return owner_; }
    /// The object's transform.
    Transform& transform() const;
    /// The engine the object lives in.
    Engine& engine() const;
    /// The object's name.
    const std::string& name() const;

    /// The component's own switch; a disabled component gets no Update.
    bool enabled() const { return enabled_; }
    /// Enables or disables the component (OnEnable / OnDisable when its object is active).
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Another component of the same object, or null.
    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component: it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine of this component; the handle is cleared. Nothing when already ended.
    void StopRoutine(RoutineHandle& handle);
    /// Stops every routine of this component.
    void StopAllRoutines();
    /// True while the routine runs.
    bool IsRunning(RoutineHandle handle) const;

    /// Calls one of this component's own operations after seconds of game time.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        ScheduleCall(
            HandlerKey(method), [self, method] { (self->*method)(); }, seconds);
    }
    /// Cancels pending delayed calls of that operation.
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelCall(HandlerKey(method));
    }
    /// Cancels every pending delayed call of this component.
    void CancelInvoke() { CancelCall({}); }
    /// True while a delayed call of that operation is pending.
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasCall(HandlerKey(method));
    }

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only tell the engine the component has no such step, so the frame
    // loop stops visiting it for that step (a stage carries thousands of still components).
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after the physics step with the other collider.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter(Collider3D&) {}
    virtual void OnTriggerExit(Collider3D&) {}

  protected:
    /// Runs before Awake; the Singleton base uses it to remove a second copy.
    virtual void PreAwake() {}

  private:
    friend class Engine;
    friend class GameObject;

    void ScheduleCall(std::string key, std::function<void()> fn, float seconds);
    void CancelCall(const std::string& key);
    bool HasCall(const std::string& key) const;

    GameObject* owner_ = nullptr;
    size_t order_ = 0;  // creation order: the frame steps visit components in it
    size_t slot_ = 0;   // index in the engine's list of every component
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    bool gone_ = false;      // destroyed in the pass of deferred destroys that runs now
    bool deferred_ = false;  // created inside a scene or template build, lifecycle not yet run
    bool queuedStart_ = false;
    bool noFixedUpdate_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace engine
