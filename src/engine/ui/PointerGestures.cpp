/*
 * Turns taps and drags into pointer events for the input module. A tap is injected whole at once,
 * while drags wait in a queue whose front is the one playing. Drag presses immediately if the
 * queue was empty; otherwise PollEvents presses when the gesture reaches the front, then moves it
 * by elapsed real time and releases it.
 */
#include "engine/ui/PointerGestures.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

bool PointerGestures::Tap(Vec2 screen, int pointerId) {
    Input* input = Input::Of(engine_);
    if (!input) return false;
    input->InjectPointer({PointerEvent::Type::Down, screen, pointerId});
    input->InjectPointer({PointerEvent::Type::Up, screen, pointerId});
    return true;
}

bool PointerGestures::Drag(Vec2 from, Vec2 delta, float seconds, int pointerId) {
    if (!Input::Of(engine_)) return false;
    queue_.push_back({from, delta, seconds < 0 ? 0 : seconds, pointerId, 0, false});
    if (queue_.size() == 1) Begin(queue_.front());
    return true;
}

void PointerGestures::Begin(Gesture& g) {
    g.started = true;
    g.start = engine_.time().realtimeSinceStartup;
    if (Input* input = Input::Of(engine_))
        input->InjectPointer({PointerEvent::Type::Down, g.from, g.pointerId});
}

void PointerGestures::PollEvents(Engine& engine) {
    if (queue_.empty()) return;
    Input* input = Input::Of(engine);
    if (!input) {
        // Without an input module nothing can be delivered, so all gestures are dropped and busy()
        // turns false.
        queue_.clear();
        return;
    }
    Gesture& g = queue_.front();
    if (!g.started) {
        Begin(g);
        // The press gets a poll of its own; moves start with the next one.
        return;
    }
    const double elapsed = engine.time().realtimeSinceStartup - g.start;
    const bool done = elapsed + kTimeSlack >= g.seconds;
    // A drag of 100 pixels over 0.5 seconds stands at 40 after 0.2 seconds. The last step uses
    // exactly 1, so the final move and the release share the end point.
    const float t = done || g.seconds <= 0 ? 1.0f : static_cast<float>(elapsed / g.seconds);
    input->InjectPointer({PointerEvent::Type::Move, g.from + g.delta * t, g.pointerId});
    if (!done) return;
    input->InjectPointer({PointerEvent::Type::Up, g.from + g.delta, g.pointerId});
    queue_.pop_front();
}

}  // namespace engine
