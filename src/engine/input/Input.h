// The input module: keys down this frame and held, Escape as the back key, the axis
// "Horizontal" (arrows and A/D, -1..1), the pointer (mouse or touch: down, move, up with the
// position) and game controllers (triggers for gas and brake, a face button for nitro,
// back/B as the back key). Events come from the SDL window, from the script runner and from
// tests, all through the same Inject calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"

union SDL_Event;

namespace engine {

// clang-format off
enum class Key {
    None, Escape, Space, Return, Tab, Backspace, Left, Right, Up, Down, LShift, RShift, LCtrl,
    RCtrl, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// The key for a runner name ("escape", "space", "b", "left", "f1", "return"/"enter"), or None.
Key KeyFromName(const std::string& name);

/// One pointer event of this frame.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;  ///< screen pixels, origin top left, y down
    int id = 0;     ///< 0 for the mouse; finger ids for touches
};

/// The game-controller state the race reads.
struct ControllerState {
    bool connected = false;
    float gas = 0;       ///< right trigger, 0..1
    float brake = 0;     ///< left trigger, 0..1
    bool nitro = false;  ///< face button A held
};

class Input : public EngineModule {
  public:
    Input();
    ~Input() override;

    /// The input module of engine, or null.
    static Input* Of(Engine& engine);

    /// True on the frame the key went down.
    bool GetKeyDown(Key key) const;
    /// True while the key is held.
    bool GetKey(Key key) const;
    /// True on the frame the key went up.
    bool GetKeyUp(Key key) const;
    /// "Horizontal": right/D +1, left/A -1, both or none 0; unknown axis names read 0.
    float GetAxis(const std::string& axis) const;

    /// Pointer events of this frame in arrival order.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    /// Where the pointer is (last known position).
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// True while the primary pointer is down.
    bool pointerHeld() const { return pointerHeld_; }
    /// The first connected game controller's state.
    const ControllerState& controller() const { return controller_; }

    /// Queues a key change for the next frame (window, runner, tests).
    void InjectKey(Key key, bool down);
    /// Queues a key that goes down next frame and up the frame after.
    void InjectKeyPress(Key key);
    /// Queues a pointer event for the next frame.
    void InjectPointer(PointerEvent event);
    /// Sets the controller state seen from the next frame on.
    void InjectController(const ControllerState& state);

    /// Set when SDL's video is up: events are read from the SDL queue each frame.
    void UseSdlEvents(bool enabled) { useSdl_ = enabled; }

    /// Starts SDL's event and game-controller subsystems and reads events from them each
    /// frame; false (events stay off) when SDL cannot start. The subsystems stop with the module.
    bool StartSdl();

    /// Text typed this frame (UTF-8), for text fields.
    const std::string& textInput() const { return text_; }
    /// Queues typed text (UTF-8) for the next frame.
    void InjectText(const std::string& text);

    /// Called with every SDL window event (resize, focus, expose) as it is read.
    std::vector<std::function<void(const SDL_Event&)>> windowEventHandlers;

    void PollEvents(Engine& engine) override;

  private:
    struct Pending {
        enum class Kind { Key, Pointer } kind;
        Key key;
        bool down;
        PointerEvent pointer;
        bool thenRelease = false;  // a press: the key goes up again the frame after
    };
    void ReadSdlEvents(Engine& engine);
    void Apply(const Pending& p);
    void SetKey(Key key, bool down);
    void ApplyPointer(const PointerEvent& event);
    void ReadKey(const SDL_Event& event);
    void ReadMouse(const SDL_Event& event);
    void ReadFinger(const SDL_Event& event);
    void ReadController(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void CloseController();
    int PointerIdOf(int64_t fingerId, bool allocate);

    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> up_{};
    std::vector<Pending> queue_;
    std::vector<Key> releaseNextFrame_;
    std::vector<PointerEvent> pointerEvents_;
    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
    ControllerState controller_;
    std::optional<ControllerState> pendingController_;
    bool useSdl_ = false;
    void* sdlController_ = nullptr;
    int sdlControllerId_ = -1;  // joystick instance id of the open controller
    bool sdlStarted_ = false;   // StartSdl started the subsystems and must stop them
    std::vector<std::optional<int64_t>> fingers_;  // SDL finger ids by pointer id - 1
    int primaryPointer_ = -1;  // the pointer id that pointerHeld follows, -1 when none
    std::string text_;
    std::string pendingText_;
};

}  // namespace engine
