// Runs the simulated SDKs on the engine: their clock is the engine's real time (the simulated
// clock when headless) and their answers are delivered in the frame's completion step. Added
// by the app (and by tests) next to the account services built over the same simulation.
#pragma once

#include <memory>

#include "engine/core/Module.h"
#include "platform/sim/SimPlatforms.h"

namespace engine {
class Engine;
}

class SimPlatformsPump : public engine::EngineModule {
  public:
    /// Sets sims' clock to engine's real time; keeps sims alive as long as the engine's modules.
    SimPlatformsPump(engine::Engine& engine, std::shared_ptr<platform::sim::SimPlatforms> sims);
    /// Leaves sims without a clock, so nothing reads a gone engine's time.
    ~SimPlatformsPump() override;

    /// The simulation.
    platform::sim::SimPlatforms& sims() { return *sims_; }
    void Pump(engine::Engine&) override { sims_->Pump(); }

  private:
    std::shared_ptr<platform::sim::SimPlatforms> sims_;
};
