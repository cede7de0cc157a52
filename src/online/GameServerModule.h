// The network's turn in the frame: at the completion step (step 4) it pumps the platform's
// HTTP client, so every game-server answer arrives there, on the main thread, and no request
// ever holds a frame up. It also carries this run's game server settings (the build's base
// address, or the one --server gave) for the locator to make the client with.
#pragma once

#include "engine/core/Module.h"
#include "online/OrvAPIConstant.h"

namespace online {

class GameServerModule : public engine::EngineModule {
  public:
    explicit GameServerModule(GameServerSettings settings) : settings_(std::move(settings)) {}

    /// Moves the HTTP transfers on and runs the completions of finished ones.
    void Pump(engine::Engine&) override;
    /// This run's game server settings.
    const GameServerSettings& settings() const { return settings_; }

  private:
    GameServerSettings settings_;
};

}  // namespace online
