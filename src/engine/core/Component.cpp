/*
 * Forwards a component's requests to its object and to the engine's scheduler, passing itself as
 * the owner of its routines and delayed calls. owner_ must be set before these are called.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

const std::string& Component::name() const {
    return owner_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag changes. OnActivated and EndBuild read it when they wake the
    // component, so one disabled before then gets Awake but no OnEnable until it is switched on.
    if (awoken_ && owner_->activeInHierarchy()) engine().OnComponentEnabled(this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    engine().scheduler().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    engine().scheduler().StopRoutines(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    return engine().scheduler().IsRunning(handle);
}

void Component::ScheduleCall(std::string key, std::function<void()> fn, float seconds) {
    engine().scheduler().Invoke(this, std::move(key), std::move(fn), seconds);
}

void Component::CancelCall(const std::string& key) {
    engine().scheduler().CancelInvoke(this, key);
}

bool Component::HasCall(const std::string& key) const {
    return engine().scheduler().IsInvoking(this, key);
}

}  // namespace engine
