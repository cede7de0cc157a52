// Plays pointer gestures through the input module exactly as a finger would make them: a tap
// (down and up in one frame) and a drag (down, a move each frame spread over the gesture's
// seconds of real time, up). Used by the script runner's tap and drag commands and by tests.
// Gestures play one after another.
#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/core/Module.h"

namespace engine {

class Engine;

class PointerGestures : public EngineModule {
  public:
    /// Gestures injected into engine's input module.
    explicit PointerGestures(Engine& engine) : engine_(engine) {}

    /// A press and release at a screen point (pixels, y down), seen next frame; false without
    /// input.
    bool Tap(Vec2 screen, int pointerId = 0);
    /// A press at from, a move by delta (pixels) over seconds of real time, a release; false
    /// without input.
    bool Drag(Vec2 from, Vec2 delta, float seconds, int pointerId = 0);
    /// True while a drag is playing or waiting.
    bool busy() const { return !queue_.empty(); }

    void PollEvents(Engine& engine) override;

  private:
    struct Gesture {
        Vec2 from;
        Vec2 delta;
        float seconds = 0;
        int pointerId = 0;
        double start = 0;
        bool started = false;
    };
    void Begin(Gesture& g);

    Engine& engine_;
    std::deque<Gesture> queue_;
};

}  // namespace engine
