// Tells the player once when the device keeps their progress only for a while: in a browser
// in private browsing (nothing lasts past the tab) and when the browser's storage is full (new
// progress does not last). The message is the language's "txt-storage-not-kept" or
// "txt-storage-full", in the game's own dialog, as soon as a screen is up (home or a race; the
// loading scene goes before the player could read it); the game plays on from memory either
// way. Each state is told once a run.
#pragma once

#include <functional>

#include "engine/core/Module.h"
#include "platform/storage.h"

class StorageNotice : public engine::EngineModule {
  public:
    /// Reads the state from stateNow (a test's probe; by default the device's storage).
    explicit StorageNotice(std::function<platform::StorageState()> stateNow = {});

    void Pump(engine::Engine& engine) override;

    /// The tag of the message for state, or null for a state that needs none.
    static const char* TagFor(platform::StorageState state);

  private:
    std::function<platform::StorageState()> stateNow_;
    bool toldNotKept_ = false;
    bool toldFull_ = false;
};
