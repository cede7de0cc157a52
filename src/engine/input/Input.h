// The input module: keys down this frame and held, Escape as the back key, the axis
// "Horizontal" (the gas and brake keys, -1..1), the race's actions through the player's
// bindings, the pointer (mouse or touch: down, move, up with the position), game controllers
// (every button, the left stick and the triggers; B and Back are the back key; hot-plugged
// through SDL's controller database) and the window's events (focus, minimise, resize).
// Events come from the SDL window, from the script runner and from tests, all through the
// same Inject calls. The next key or button can be captured instead of delivered (the
// controls screen's "press the new key").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputTypes.h"

union SDL_Event;

namespace engine {

/// One pointer event of this frame.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;  ///< screen pixels, origin top left, y down
    int id = 0;     ///< 0 for the mouse; finger ids for touches
};

/// The game-controller state the race reads, through the player's bindings.
struct ControllerState {
    bool connected = false;
    float gas = 0;       ///< the gas button or trigger, 0..1 (right trigger by default)
    float brake = 0;     ///< the brake button or trigger, 0..1 (left trigger by default)
    bool nitro = false;  ///< the nitro button held (A by default)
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
    /// "Horizontal": a gas key +1, a brake key -1 (right/D and left/A unless rebound), both or
    /// none 0; unknown axis names read 0.
    float GetAxis(const std::string& axis) const;

    /// True while a key or the controller button of the action is held.
    bool GetAction(InputAction action) const;
    /// True on the frame a key or the controller button of the action went down.
    bool GetActionDown(InputAction action) const;
    /// The player's bindings (defaults until the app hands them a store).
    InputBindings& bindings() { return bindings_; }
    const InputBindings& bindings() const { return bindings_; }

    /// True while an Alt key is held (the key itself, or the window system's Alt modifier on
    /// the last key it reported).
    bool AltHeld() const;

    /// True on the frame the controller button went down.
    bool GetPadButtonDown(PadButton button) const;
    /// True while the controller button is held.
    bool GetPadButton(PadButton button) const;
    /// True on the frame the controller button went up.
    bool GetPadButtonUp(PadButton button) const;
    /// The left stick, -1..1 each way (x right, y up).
    Vec2 leftStick() const { return stick_; }

    /// Pointer events of this frame in arrival order.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    /// Where the pointer is (last known position).
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// True while the primary pointer is down.
    bool pointerHeld() const { return pointerHeld_; }
    /// The first connected game controller's state.
    const ControllerState& controller() const { return controller_; }

    /// Window events of this frame in arrival order.
    const std::vector<WindowEvent>& windowEvents() const { return windowEvents_; }
    /// False while another window has the keyboard focus.
    bool windowFocused() const { return windowFocused_; }
    /// True while the window is minimised or hidden.
    bool windowHidden() const { return windowHidden_; }

    /// Queues a key change for the next frame (window, runner, tests).
    void InjectKey(Key key, bool down);
    /// Queues a key that goes down next frame and up the frame after.
    void InjectKeyPress(Key key);
    /// Queues a pointer event for the next frame.
    void InjectPointer(PointerEvent event);
    /// Sets the race's controller state seen from the next frame on, whatever the buttons
    /// say, until a controller button or stick moves.
    void InjectController(const ControllerState& state);
    /// Queues a controller button change for the next frame (a controller is connected then).
    void InjectPadButton(PadButton button, bool down);
    /// Queues a controller button that goes down next frame and up the frame after.
    void InjectPadPress(PadButton button);
    /// Sets the left stick (-1..1 each way, y up) from the next frame on.
    void InjectStick(Vec2 stick);
    /// Queues a window event for the next frame.
    void InjectWindowEvent(WindowEvent event);

    /// The next key or controller button that goes down is kept for TakeCaptured and reaches
    /// nothing else (no key-down, no action, no menu move).
    void BeginCapture();
    /// Stops waiting for a key; nothing is captured.
    void CancelCapture();
    /// True while a capture waits for its key.
    bool capturing() const { return capturing_; }
    /// The captured key or button once it has come (handed over once).
    std::optional<InputControl> TakeCaptured();

    /// Set when SDL's video is up: events are read from the SDL queue each frame.
    void UseSdlEvents(bool enabled) { useSdl_ = enabled; }

    /// Starts SDL's event and game-controller subsystems and reads events from them each
    /// frame; false (events stay off) when SDL cannot start. Controller mappings in
    /// mappingsFile (SDL's gamecontrollerdb.txt format), when it exists, add to SDL's own
    /// database. The subsystems stop with the module.
    bool StartSdl(const std::string& mappingsFile = "");

    /// Text typed this frame (UTF-8), for text fields.
    const std::string& textInput() const { return text_; }
    /// Queues typed text (UTF-8) for the next frame.
    void InjectText(const std::string& text);

    /// Called with every SDL window event (resize, focus, expose) as it is read.
    std::vector<std::function<void(const SDL_Event&)>> windowEventHandlers;

    void PollEvents(Engine& engine) override;

  private:
    struct Pending {
        enum class Kind { Key, Pointer, Pad, Stick, Window };
        Kind kind = Kind::Key;
        Key key = Key::None;
        bool down = false;
        PointerEvent pointer;
        bool thenRelease = false;  // a press: the key goes up again the frame after
        PadButton pad = PadButton::None;
        Vec2 stick;
        WindowEvent window;
    };
    void ReadSdlEvents(Engine& engine);
    void Apply(const Pending& p);
    void SetKey(Key key, bool down);
    void SetPad(PadButton button, bool down);
    void SetTrigger(PadButton trigger, float value);
    void ApplyPointer(const PointerEvent& event);
    void ApplyWindow(const WindowEvent& event);
    void DeriveController();
    float PadValue(PadButton button) const;
    void ReadKey(const SDL_Event& event);
    void ReadMouse(const SDL_Event& event);
    void ReadFinger(const SDL_Event& event);
    void ReadController(const SDL_Event& event);
    void ReadWindow(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void CloseController();
    int PointerIdOf(int64_t fingerId, bool allocate);

    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> up_{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> padDown_{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> padUp_{};
    std::array<float, 2> triggers_{};  // left, right: 0..1
    Vec2 stick_;
    bool padConnected_ = false;
    std::vector<Pending> queue_;
    std::vector<Key> releaseNextFrame_;
    std::vector<PadButton> padReleaseNextFrame_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<WindowEvent> windowEvents_;
    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
    bool windowFocused_ = true;
    bool altModifier_ = false;  // the Alt modifier of the last SDL key event
    bool windowHidden_ = false;
    ControllerState controller_;
    std::optional<ControllerState> pendingController_;
    std::optional<ControllerState> controllerOverride_;
    InputBindings bindings_;
    bool capturing_ = false;
    std::optional<InputControl> captured_;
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
