/*
 * Lends the shared simulation a clock that reads the engine by reference, for this module's
 * lifetime only.
 */
#include "online/SimPlatformsPump.h"

#include "engine/core/Engine.h"

SimPlatformsPump::SimPlatformsPump(engine::Engine& engine,
                                   std::shared_ptr<platform::sim::SimPlatforms> sims)
    : sims_(std::move(sims)) {
    sims_->SetTimeSource([&engine] { return engine.time().realtimeSinceStartup; });
}

SimPlatformsPump::~SimPlatformsPump() {
    // Other owners may keep the simulation alive after this, so the captured engine reference must
    // go.
    sims_->SetTimeSource({});
}
