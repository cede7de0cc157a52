// The hook through which engine parts outside the core (physics, rendering, input, audio,
// user interface, tweens, HTTP) take their turn in the frame. Each hook is one step of the
// frame order; a module overrides the steps it needs.
#pragma once

namespace engine {

class Engine;

class EngineModule {
  public:
    virtual ~EngineModule() = default;
    /// Step 1: window and input events.
    virtual void PollEvents(Engine&) {}
    /// Step 2: one physics step of dt game seconds, after every FixedUpdate.
    virtual void FixedStep(Engine&, float /*dt*/) {}
    /// Step 2, after each physics step: its contacts delivered and the routines waiting on it
    /// run. A step that stops the clock is the frame's last.
    virtual void AfterFixedStep(Engine&) {}
    /// Step 4: completions of asynchronous work (HTTP, SDKs), after routines.
    virtual void Pump(Engine&) {}
    /// Step 5: tweens, clips and particles, before LateUpdate.
    virtual void Animate(Engine&) {}
    /// Step 6: drawing.
    virtual void Render(Engine&) {}
    /// After the old scene's objects are gone and before the new scene is built.
    virtual void OnSceneUnloaded(Engine&) {}
    /// Asked by ClearNonUsingAsset: drop cached resources nothing references.
    virtual void UnloadUnusedAssets(Engine&) {}
};

}  // namespace engine
