// Keys, pointer, controller, window and SDL events. Everything queued by the Inject calls
// lands at the start of the next frame's PollEvents; SDL events read in that PollEvents count
// for the same frame, so a window key and a scripted key behave alike.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/files.h"
#include "platform/gamepads.h"
#include "platform/log.h"

namespace engine {

namespace {

constexpr float kAxisMax = 32767.0f;  // SDL's full stick and trigger travel
constexpr float kTriggerDown = 0.5f;  // a trigger counts as a pressed button beyond this
constexpr float kTriggerUp = 0.35f;   // and as released again below this

size_t PadIndex(PadButton button) {
    return static_cast<size_t>(button);
}

// Triggers have no case here because SDL reports them as axes, which reach SetTrigger instead. A
// button without a case becomes None, and ReadController drops it.
PadButton PadFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::None;
    }
}

// Window points to drawable pixels: on a high-density display the mouse reports points
// while the game draws (and lays out) in pixels. A renderer with a logical size gets its
// events scaled by SDL already.
Vec2 PixelsPerPoint(Uint32 windowId) {
    // An event without a window, or one whose window is already gone, falls back to a factor of 1,
    // so its coordinates pass through unscaled.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return {1, 1};
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(renderer, &lw, &lh);
        if (lw > 0 && lh > 0) return {1, 1};
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A zero size would divide by zero or flatten all positions to 0. Otherwise a window 800
    // points wide with 1600 pixels gives a factor of 2, and a mouse x of 100 becomes 200.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {1, 1};
    return {static_cast<float>(pw) / static_cast<float>(w),
            static_cast<float>(ph) / static_cast<float>(h)};
}

size_t Index(Key key) {
    return static_cast<size_t>(key);
}

Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key KeyFromSdl(SDL_Keycode code) {
    // Letters, digits and F1 to F12 are consecutive in SDL, so the distance from the first one
    // picks the key: SDLK_c - SDLK_a is 2, giving the second key after Key::A. Key must therefore
    // declare each of these three runs in the same unbroken order.
    if (code >= SDLK_a && code <= SDLK_z) return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(Key::Num0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Offset(Key::F1, code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LShift;
        case SDLK_RSHIFT:
            return Key::RShift;
        case SDLK_LCTRL:
            return Key::LCtrl;
        case SDLK_RCTRL:
            return Key::RCtrl;
        case SDLK_LALT:
            return Key::LAlt;
        case SDLK_RALT:
            return Key::RAlt;
        default:
            return Key::None;
    }
}

// The size touch coordinates are scaled to: the renderer's logical size when it has one (SDL
// hands touches over in that space), otherwise the window's drawable pixels, which the game
// lays out in (a phone's browser has three of them to a point).
Vec2 TouchSpace(Uint32 windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Without a window from the event, the one under the mouse and then the one with keyboard
    // focus stand in. With none at all the size is 0 by 0, which puts the touch at the origin.
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return {0, 0};
    int w = 0;
    int h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
        SDL_RenderGetLogicalSize(renderer, &w, &h);
    // Both sizes are still 0 when the window has no renderer or the renderer has no logical size,
    // so this is the fallback for either case.
    if (w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The two render reset events count as window events so that windowEventHandlers receive them,
// although ReadWindow is not called for them.
bool IsWindowEvent(Uint32 type) {
    return type == SDL_WINDOWEVENT || type == SDL_RENDER_TARGETS_RESET ||
           type == SDL_RENDER_DEVICE_RESET;
}

}  // namespace

Input::Input() = default;

Input::~Input() {
    // The controller has to be closed while SDL's controller subsystem is still running, so this
    // comes before the quit.
    CloseController();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Input* Input::Of(Engine& engine) {
    return engine.GetModule<Input>();
}

// ---------------------------------------------------------------- queries

bool Input::GetKeyDown(Key key) const {
    // None and Count are not keys, so they are turned away before they can index the array. The
    // result stays true for the one frame between the press and the next PollEvents, which clears
    // down_.
    return key != Key::None && key != Key::Count && down_[Index(key)];
}

bool Input::GetKey(Key key) const {
    return key != Key::None && key != Key::Count && held_[Index(key)];
}

bool Input::GetKeyUp(Key key) const {
    return key != Key::None && key != Key::Count && up_[Index(key)];
}

// Only the keys bound to Gas and Brake count here, not their pad buttons. Gas alone gives 1, Brake
// alone -1, and both together cancel to 0.
float Input::GetAxis(const std::string& axis) const {
    if (axis != "Horizontal") return 0;
    const auto held = [this](InputAction action) {
        const auto& keys = bindings_.Of(action).keys;
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return GetKey(k); });
    };
    float value = 0;
    if (held(InputAction::Gas)) value += 1;
    if (held(InputAction::Brake)) value -= 1;
    return value;
}

bool Input::GetAction(InputAction action) const {
    // An action without a pad button needs no special case, since GetPadButton answers false for
    // None.
    const ActionBinding& b = bindings_.Of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [this](Key k) { return GetKey(k); }) ||
           GetPadButton(b.pad);
}

bool Input::GetActionDown(InputAction action) const {
    const ActionBinding& b = bindings_.Of(action);
    // Each bound control is tested separately, so pressing a second key of an action while the
    // first is still held reports the action as pressed again.
    return std::any_of(b.keys.begin(), b.keys.end(), [this](Key k) { return GetKeyDown(k); }) ||
           GetPadButtonDown(b.pad);
}

bool Input::AltHeld() const {
    // altModifier_ is the Alt state SDL attached to the latest key event, so Alt counts even when
    // its own key press was never seen here.
    return GetKey(Key::LAlt) || GetKey(Key::RAlt) || altModifier_;
}

bool Input::GetPadButtonDown(PadButton button) const {
    return button != PadButton::None && button != PadButton::Count && padDown_[PadIndex(button)];
}

bool Input::GetPadButton(PadButton button) const {
    return button != PadButton::None && button != PadButton::Count && padHeld_[PadIndex(button)];
}

bool Input::GetPadButtonUp(PadButton button) const {
    return button != PadButton::None && button != PadButton::Count && padUp_[PadIndex(button)];
}

// ---------------------------------------------------------------- injection

void Input::InjectKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    Pending p;
    p.kind = Pending::Kind::Key;
    p.key = key;
    p.down = down;
    queue_.push_back(p);
}

void Input::InjectKeyPress(Key key) {
    if (key == Key::None || key == Key::Count) return;
    Pending p;
    p.kind = Pending::Kind::Key;
    p.key = key;
    p.down = true;
    // Apply puts the key on releaseNextFrame_ right after pressing it, so one call gives a frame
    // with the key down and a release in the frame after.
    p.thenRelease = true;
    queue_.push_back(p);
}

void Input::InjectPointer(PointerEvent event) {
    Pending p;
    p.kind = Pending::Kind::Pointer;
    p.pointer = event;
    queue_.push_back(p);
}

void Input::InjectController(const ControllerState& state) {
    // This is a single slot rather than a queue entry: a second call before the next PollEvents
    // replaces the first.
    pendingController_ = state;
}

void Input::InjectPadButton(PadButton button, bool down) {
    if (button == PadButton::None || button == PadButton::Count) return;
    Pending p;
    p.kind = Pending::Kind::Pad;
    p.pad = button;
    p.down = down;
    queue_.push_back(p);
}

void Input::InjectPadPress(PadButton button) {
    if (button == PadButton::None || button == PadButton::Count) return;
    Pending p;
    p.kind = Pending::Kind::Pad;
    p.pad = button;
    p.down = true;
    p.thenRelease = true;
    queue_.push_back(p);
}

void Input::InjectStick(Vec2 stick) {
    Pending p;
    p.kind = Pending::Kind::Stick;
    // Script values are held to the range a real stick can give, so 1.5 becomes 1.
    p.stick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
    queue_.push_back(p);
}

void Input::InjectWindowEvent(WindowEvent event) {
    Pending p;
    p.kind = Pending::Kind::Window;
    p.window = event;
    queue_.push_back(p);
}

void Input::InjectText(const std::string& text) {
    // Text has its own buffer outside the queue, so several calls in one frame join up, but their
    // order relative to injected keys is not kept.
    pendingText_ += text;
}

// ---------------------------------------------------------------- capture

void Input::BeginCapture() {
    // The next control to go down ends the capture. One that is already held does not count,
    // because SetKey and SetPad return on a held control before they look at capturing_.
    capturing_ = true;
    captured_.reset();
}

void Input::CancelCapture() {
    capturing_ = false;
    captured_.reset();
}

std::optional<InputControl> Input::TakeCaptured() {
    // The result is handed out once; the next call gives an empty optional until another capture
    // succeeds.
    return std::exchange(captured_, std::nullopt);
}

// ---------------------------------------------------------------- the frame

void Input::PollEvents(Engine& engine) {
    // The per-frame flags must be cleared before any release below. SetKey and SetPad put off the
    // release of a control whose down flag is set, so a stale flag would delay it by another
    // frame.
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    pointerEvents_.clear();
    windowEvents_.clear();
    text_ = std::exchange(pendingText_, {});

    // The list is moved out before the loop because SetKey may append to releaseNextFrame_ itself,
    // which would invalidate the iteration. Old releases run before the new queue, so a key
    // released here can go down again in the same frame.
    for (Key key : std::exchange(releaseNextFrame_, {})) SetKey(key, false);
    for (PadButton b : std::exchange(padReleaseNextFrame_, {})) SetPad(b, false);
    for (const Pending& p : std::exchange(queue_, {})) Apply(p);
    if (pendingController_) {
        // Applied after the queue, so an injected state wins over pad and stick entries queued for
        // the same frame, each of which resets the override. SDL controller input read below can
        // still drop it.
        controllerOverride_ = *pendingController_;
        pendingController_.reset();
    }
    if (useSdl_) ReadSdlEvents(engine);
    // Derived last, once releases, injected input and SDL events have all changed the pad state;
    // any earlier and the controller would lag a frame behind.
    DeriveController();
}

void Input::Apply(const Pending& p) {
    switch (p.kind) {
        case Pending::Kind::Pointer:
            ApplyPointer(p.pointer);
            return;
        case Pending::Kind::Window:
            ApplyWindow(p.window);
            return;
        case Pending::Kind::Stick:
            padConnected_ = true;
            // The override replaces the whole controller state, so it has to go for the derived
            // values to be used again.
            controllerOverride_.reset();
            stick_ = p.stick;
            return;
        case Pending::Kind::Pad:
            padConnected_ = true;
            SetPad(p.pad, p.down);
            // The release waits for the next PollEvents; the button then reads as held for the
            // whole of this frame.
            if (p.thenRelease) padReleaseNextFrame_.push_back(p.pad);
            return;
        case Pending::Kind::Key:
            SetKey(p.key, p.down);
            if (p.thenRelease) releaseNextFrame_.push_back(p.key);
            return;
    }
}

void Input::SetKey(Key key, bool down) {
    const size_t i = Index(key);
    if (down) {
        // Returning here also keeps down_ from being set twice for one press.
        if (held_[i]) return;  // auto-repeat or a second source holding the same key
        held_[i] = true;
        if (capturing_) {
            capturing_ = false;
            // Only held_ is set for a captured key, not down_, so the press that chose a binding
            // does not also trigger an action through GetKeyDown. Clearing capturing_ first makes
            // the capture take exactly one control.
            captured_ = InputControl{key, PadButton::None};
            return;  // the captured key reaches nothing else
        }
        down_[i] = true;
        return;
    }
    // A key can be listed for release twice, for example by a scripted press followed by a
    // scripted release; the second time it is no longer held and up_ is not raised again.
    if (!held_[i]) return;
    // A key that went down this frame stays held for it, so a tap is never lost.
    if (down_[i]) {
        // For a press and release read in the same poll, frame N reports down and held, and frame
        // N+1 reports up. Without this the key would be down and up at once and GetKey would miss
        // the tap.
        releaseNextFrame_.push_back(key);
        return;
    }
    held_[i] = false;
    up_[i] = true;
}

void Input::SetPad(PadButton button, bool down) {
    const size_t i = PadIndex(button);
    // Any pad input, even a release or a repeat, ends an injected controller state, because this
    // comes before the checks on what is held.
    controllerOverride_.reset();
    // Pressing a trigger as a button also moves its axis fully, so a scripted trigger press gives
    // PadValue 1 and its release gives 0.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger)
        triggers_[button == PadButton::LeftTrigger ? 0 : 1] = down ? 1.0f : 0.0f;
    if (down) {
        if (padHeld_[i]) return;
        padHeld_[i] = true;
        if (capturing_) {
            // Returning before the Escape step below means that capturing B or Back does not also
            // send the back key.
            capturing_ = false;
            captured_ = InputControl{Key::None, button};
            return;
        }
        padDown_[i] = true;
        // B and Back are the back key, as Escape is.
        if (button == PadButton::B || button == PadButton::Back) SetKey(Key::Escape, true);
        return;
    }
    if (!padHeld_[i]) return;
    // Same rule as for keys: a button that went down this frame is released in the next one, and
    // the Escape it pressed is let go together with it.
    if (padDown_[i]) {
        padReleaseNextFrame_.push_back(button);
        return;
    }
    padHeld_[i] = false;
    padUp_[i] = true;
    if (button == PadButton::B || button == PadButton::Back) SetKey(Key::Escape, false);
}

// A trigger is an axis and, past halfway, a button; the gap between the two thresholds keeps
// a trigger resting near halfway from chattering.
void Input::SetTrigger(PadButton trigger, float value) {
    const size_t side = trigger == PadButton::LeftTrigger ? 0 : 1;
    // Both tests below use the state from before the call, so one reading can press or release but
    // not do both. Readings of 0.6, 0.4 and 0.3 press the trigger, leave it held and then release
    // it.
    const bool held = padHeld_[PadIndex(trigger)];
    if (!held && value >= kTriggerDown) SetPad(trigger, true);
    if (held && value < kTriggerUp) SetPad(trigger, false);
    // This has to come last, since SetPad writes a full 1 or 0 into the same slot. A reading of
    // 0.6 presses the button and still leaves 0.6 as the axis value.
    triggers_[side] = value;
}

float Input::PadValue(PadButton button) const {
    if (button == PadButton::LeftTrigger) return triggers_[0];
    if (button == PadButton::RightTrigger) return triggers_[1];
    // An ordinary button has no travel, so gas bound to one is either nothing or full.
    return GetPadButton(button) ? 1.0f : 0.0f;
}

void Input::DeriveController() {
    // The override stays in force frame after frame, not just in the one it arrived in, until pad
    // or stick input resets it.
    if (controllerOverride_) {
        controller_ = *controllerOverride_;
        return;
    }
    controller_.connected = padConnected_;
    // Gas and brake keep the analogue amount, while nitro is read as a button, so on a trigger it
    // takes the press threshold to switch on.
    controller_.gas = PadValue(bindings_.Of(InputAction::Gas).pad);
    controller_.brake = PadValue(bindings_.Of(InputAction::Brake).pad);
    controller_.nitro = GetPadButton(bindings_.Of(InputAction::Nitro).pad);
}

void Input::ApplyPointer(const PointerEvent& event) {
    // Every event is recorded, including those of second and third fingers; only the position and
    // held state below are limited to the primary pointer.
    pointerEvents_.push_back(event);
    // The position follows the primary pointer, or the hovering mouse while nothing is down.
    const bool idle = primaryPointer_ < 0;
    if (event.id == primaryPointer_ ||
        (idle && (event.id == 0 || event.type == PointerEvent::Type::Down)))
        pointerPosition_ = event.position;
    // The first pointer down becomes primary and keeps that role until it lifts. If finger 1 lifts
    // while finger 2 is still touching, finger 2 is not promoted: primaryPointer_ goes to -1 and
    // pointerHeld_ to false until another Down arrives.
    if (idle && event.type == PointerEvent::Type::Down) primaryPointer_ = event.id;
    if (event.type == PointerEvent::Type::Up && event.id == primaryPointer_) primaryPointer_ = -1;
    pointerHeld_ = primaryPointer_ >= 0;
}

void Input::ApplyWindow(const WindowEvent& event) {
    // The event list lasts one frame, whereas the focus and hidden flags set below persist until
    // an opposite event. The two flags are independent: losing focus does not mark the window
    // hidden.
    windowEvents_.push_back(event);
    switch (event.type) {
        case WindowEvent::Type::FocusLost:
            windowFocused_ = false;
            break;
        case WindowEvent::Type::FocusGained:
            windowFocused_ = true;
            break;
        case WindowEvent::Type::Minimized:
        case WindowEvent::Type::Hidden:
            windowHidden_ = true;
            break;
        case WindowEvent::Type::Restored:
        case WindowEvent::Type::Shown:
            windowHidden_ = false;
            break;
        case WindowEvent::Type::Resized:
        case WindowEvent::Type::Moved:
            break;
    }
}

// ---------------------------------------------------------------- SDL

namespace {

// The community mappings file is a few hundred kilobytes.
constexpr size_t kMaxMappingsBytes = 4 << 20;

void AddMappingsFrom(const std::string& path) {
    // The limit is 4 << 20 = 4194304 bytes, or 4 MiB, well above the usual size of the mappings
    // file.
    const platform::FileText file = platform::ReadTextFile(path, kMaxMappingsBytes);
    // The mappings file is optional, so its absence is not logged; a file that exists but cannot
    // be read is.
    if (file.missing) return;
    if (!file.text) {
        platform::Log::Debug("Input: cannot read the controller mappings in " + path + " (" +
                             file.error + ")");
        return;
    }
    // SDL reads straight from the text without copying it, so file must stay alive until the
    // mappings have been added.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.text->data(), static_cast<int>(file.text->size()));
    // The 1 tells SDL to free the stream when it is done, so it is not closed here. A null stream
    // becomes -1 and is logged the same way as a failed read.
    const int added = bytes ? SDL_GameControllerAddMappingsFromRW(bytes, 1) : -1;
    platform::Log::Debug(added >= 0 ? "Input: " + std::to_string(added) +
                                          " controller mappings from " + path
                                    : "Input: cannot read the controller mappings in " + path +
                                          " (" + SDL_GetError() + ")");
}

// The W3C standard layout in SDL's words (see platform/gamepads.h); the browser reports the
// triggers as buttons.
constexpr const char* kStandardLayout =
    "a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:b6,righttrigger:b7,"
    "back:b8,start:b9,leftstick:b10,rightstick:b11,dpup:b12,dpdown:b13,dpleft:b14,dpright:b15,"
    "guide:b16,leftx:a0,lefty:a1,rightx:a2,righty:a3";

// Gives a joystick the platform lays out in the standard order a mapping of its own; true
// when it is a game controller now.
bool MapStandardGamepad(int deviceIndex) {
    if (!platform::IsStandardGamepad(deviceIndex)) return false;
    // A GUID is written as 32 hexadecimal digits, and the last byte holds the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    std::string name =
        SDL_JoystickNameForIndex(deviceIndex) ? SDL_JoystickNameForIndex(deviceIndex) : "Gamepad";
    std::replace(name.begin(), name.end(), ',', ' ');  // a comma would end the name early
    const std::string mapping = std::string(guid) + "," + name + "," + kStandardLayout;
    // SDL returns 1 for a new mapping and 0 for an updated one, so only a negative result is a
    // failure.
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
        platform::Log::Debug(std::string("Input: cannot map the gamepad (") + SDL_GetError() + ")");
        return false;
    }
    return SDL_IsGameController(deviceIndex) == SDL_TRUE;
}

}  // namespace

bool Input::StartSdl(const std::string& mappingsFile) {
    // Calling again after a successful start skips the initialisation and only adds the mappings,
    // which leaves one start for the destructor to undo.
    if (!sdlStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            platform::Log::Debug(std::string("Input: no SDL events (") + SDL_GetError() + ")");
            return false;
        }
        // Controllers are a bonus: without them the keyboard and pointer still work.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            platform::Log::Debug(std::string("Input: no game controllers (") + SDL_GetError() +
                                 ")");
        sdlStarted_ = true;
    }
    // Mappings need the controller subsystem, which may have failed to start above without ending
    // the call.
    if (!mappingsFile.empty() && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        AddMappingsFrom(mappingsFile);
    }
    // PollEvents reads no SDL events until this is set; before that, input comes from the Inject
    // calls alone.
    useSdl_ = true;
    return true;
}

void Input::ReadSdlEvents(Engine& engine) {
    SDL_Event event;
    // The queue is drained completely each frame. A quit event only notifies the engine, and the
    // events behind it are still handled.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                engine.Quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ReadKey(event);
                break;
            case SDL_TEXTINPUT:
                text_ += event.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                ReadMouse(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                ReadFinger(event);
                break;
            case SDL_JOYDEVICEADDED:
                // Here which is a device index, as SDL_IsGameController expects. A joystick that
                // already has a mapping is left to the SDL_CONTROLLERDEVICEADDED case.
                if (SDL_IsGameController(event.jdevice.which)) break;
                if (MapStandardGamepad(event.jdevice.which)) {
                    // Only one controller is open at a time. If SDL also announces this device as
                    // a controller, the same test in ReadController keeps it from being opened
                    // twice.
                    if (!sdlController_) OpenController(event.jdevice.which);
                } else {
                    const char* name = SDL_JoystickNameForIndex(event.jdevice.which);
                    platform::Log::Debug(std::string("Input: joystick ") +
                                         (name ? name : "(unnamed)") +
                                         " has no controller mapping; add one to "
                                         "gamecontrollerdb.txt in the data folder");
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ReadController(event);
                break;
            default:
                if (IsWindowEvent(event.type)) {
                    // ReadWindow runs first, so the handlers already see the updated focus and
                    // hidden state. They get the raw SDL event, including kinds that ReadWindow
                    // ignores.
                    if (event.type == SDL_WINDOWEVENT) ReadWindow(event);
                    for (auto& handler : windowEventHandlers) handler(event);
                }
                break;
        }
    }
}

void Input::ReadWindow(const SDL_Event& event) {
    using Type = WindowEvent::Type;
    const SDL_WindowEvent& w = event.window;
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ApplyWindow({Type::FocusLost, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ApplyWindow({Type::FocusGained, 0, 0});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            ApplyWindow({Type::Minimized, 0, 0});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            ApplyWindow({Type::Restored, 0, 0});
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            ApplyWindow({Type::Hidden, 0, 0});
            break;
        case SDL_WINDOWEVENT_SHOWN:
            ApplyWindow({Type::Shown, 0, 0});
            break;
        // SDL sends this one for every change of size, whether made by the user or by a call, and
        // follows it with SDL_WINDOWEVENT_RESIZED for outside changes; handling both would report
        // those twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ApplyWindow({Type::Resized, w.data1, w.data2});
            break;
        case SDL_WINDOWEVENT_MOVED:
            ApplyWindow({Type::Moved, w.data1, w.data2});
            break;
        default:
            break;
    }
}

void Input::ReadKey(const SDL_Event& event) {
    // Taken before the repeat check, so repeated and unmapped keys also keep the Alt state
    // current.
    altModifier_ = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (event.key.repeat) return;
    Key key = KeyFromSdl(event.key.keysym.sym);
    if (key != Key::None) SetKey(key, event.type == SDL_KEYDOWN);
}

void Input::ReadMouse(const SDL_Event& event) {
    // Touches arrive as finger events too; their mouse copies would double every tap.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 k = PixelsPerPoint(event.motion.windowID);
        ApplyPointer(
            {PointerEvent::Type::Move,
             {static_cast<float>(event.motion.x) * k.x, static_cast<float>(event.motion.y) * k.y},
             0});
        return;
    }
    // Only the left button acts as a pointer; the others are dropped without moving the pointer
    // position.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    auto type =
        event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
    const Vec2 k = PixelsPerPoint(event.button.windowID);
    ApplyPointer(
        {type,
         {static_cast<float>(event.button.x) * k.x, static_cast<float>(event.button.y) * k.y},
         0});
}

void Input::ReadFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse's own touch copies
    const bool down = event.type == SDL_FINGERDOWN;
    // Only a finger going down may claim a new id; motion and lift must find the one given
    // earlier.
    const int id = PointerIdOf(f.fingerId, down);
    if (id < 0) return;  // a finger that went down before we listened
    Vec2 space = TouchSpace(f.windowID);
    PointerEvent e;
    e.type = down                         ? PointerEvent::Type::Down
             : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                          : PointerEvent::Type::Move;
    // SDL gives touch positions as fractions of the surface, so x 0.5 on a space 1080 wide becomes
    // 540.
    e.position = {f.x * space.x, f.y * space.y};
    e.id = id;
    ApplyPointer(e);
    // The slot is freed only after the Up event has gone out under its id. Ids start at 1 because
    // the mouse uses 0, hence the - 1: id 1 lives in slot 0.
    if (e.type == PointerEvent::Type::Up) fingers_[static_cast<size_t>(id - 1)].reset();
}

// Touch pointers get small ids from 1 up, reused once their finger lifts.
int Input::PointerIdOf(int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    // With fingers 1 and 2 down, lifting the first empties slot 0 and the next finger gets id 1
    // again. Slots are emptied rather than erased, since erasing would shift the ids of fingers
    // still touching.
    auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    // All slots are taken, so one is added at the end. The iterator returned by insert is needed
    // because growing the vector can invalidate the old one.
    if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), std::nullopt);
    *free = fingerId;
    return static_cast<int>(free - fingers_.begin()) + 1;
}

void Input::ReadController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (!sdlController_) OpenController(event.cdevice.which);
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal, which is an instance id, not a device index as it is for an added device.
        // Other controllers going away changes nothing here.
        if (event.cdevice.which != sdlControllerId_) return;
        CloseController();
        // Another connected controller takes over if there is one; the loop goes on past any that
        // fail to open and stops at the first success.
        for (int i = 0; i < SDL_NumJoysticks() && !sdlController_; ++i)
            if (SDL_IsGameController(i)) OpenController(i);
        return;
    }
    if (!sdlController_) return;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.which != sdlControllerId_) return;
        controllerOverride_.reset();
        // SDL's range runs from -32768 to 32767, so the lowest reading divides to slightly below
        // -1 and the clamp brings it back.
        const float value = std::clamp(event.caxis.value / kAxisMax, -1.0f, 1.0f);
        switch (event.caxis.axis) {
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                SetTrigger(PadButton::LeftTrigger, std::max(value, 0.0f));
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                SetTrigger(PadButton::RightTrigger, std::max(value, 0.0f));
                break;
            case SDL_CONTROLLER_AXIS_LEFTX:
                stick_.x = value;
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                stick_.y = -value;  // SDL's y runs down
                break;
            default:
                break;
        }
        return;
    }
    if (event.cbutton.which != sdlControllerId_) return;
    const PadButton button = PadFromSdl(event.cbutton.button);
    if (button != PadButton::None) SetPad(button, event.type == SDL_CONTROLLERBUTTONDOWN);
}

void Input::OpenController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        platform::Log::Debug(std::string("Input: cannot open the game controller (") +
                             SDL_GetError() + ")");
        return;
    }
    sdlController_ = pad;
    // Later events name the controller by this instance id, which stays the same while it is
    // connected; device indices can shift as others come and go.
    sdlControllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    padConnected_ = true;
    const char* name = SDL_GameControllerName(pad);
    platform::Log::Debug(std::string("Input: game controller ") + (name ? name : "(unnamed)"));
}

void Input::CloseController() {
    if (!sdlController_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(sdlController_));
    sdlController_ = nullptr;
    // Instance ids are not negative, so -1 matches no event while nothing is open.
    sdlControllerId_ = -1;
    // Whatever was held on the controller that went is let go.
    for (size_t i = 1; i < padHeld_.size(); ++i)
        if (padHeld_[i]) SetPad(static_cast<PadButton>(i), false);
    // The loop above only releases triggers that count as held. One resting at 0.3 does not, so
    // its axis value has to be cleared here, as does the stick.
    triggers_ = {};
    stick_ = {};
    padConnected_ = false;
}

}  // namespace engine
