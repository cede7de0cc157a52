// Keys, pointer, controller and SDL events. Everything queued by the Inject calls lands at the
// start of the next frame's PollEvents; SDL events read in that PollEvents count for the same
// frame, so a window key and a scripted key behave alike.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/log.h"

namespace engine {

namespace {

constexpr float kTriggerMax = 32767.0f;  // SDL's full trigger travel

size_t Index(Key key) {
    return static_cast<size_t>(key);
}

Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key KeyFromSdl(SDL_Keycode code) {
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
        default:
            return Key::None;
    }
}

// The size touch coordinates are scaled to: the renderer's logical size when it has one (SDL
// hands touches over in that space), otherwise the window's.
Vec2 TouchSpace(Uint32 windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return {0, 0};
    int w = 0;
    int h = 0;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window))
        SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool IsWindowEvent(Uint32 type) {
    return type == SDL_WINDOWEVENT || type == SDL_RENDER_TARGETS_RESET ||
           type == SDL_RENDER_DEVICE_RESET;
}

}  // namespace

Key KeyFromName(const std::string& name) {
    static const std::map<std::string, Key> named{
        {"escape", Key::Escape},       {"esc", Key::Escape},
        {"space", Key::Space},         {"enter", Key::Return},
        {"return", Key::Return},       {"tab", Key::Tab},
        {"backspace", Key::Backspace}, {"left", Key::Left},
        {"right", Key::Right},         {"up", Key::Up},
        {"down", Key::Down},           {"lshift", Key::LShift},
        {"rshift", Key::RShift},       {"lctrl", Key::LCtrl},
        {"rctrl", Key::RCtrl}};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto it = named.find(lower); it != named.end()) return it->second;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return Offset(Key::A, lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return Offset(Key::Num0, lower[0] - '0');
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::all_of(lower.begin() + 1, lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int n = std::stoi(lower.substr(1));
        if (n >= 1 && n <= 12) return Offset(Key::F1, n - 1);
    }
    return Key::None;
}

Input::Input() = default;

Input::~Input() {
    CloseController();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Input* Input::Of(Engine& engine) {
    return engine.GetModule<Input>();
}

// ---------------------------------------------------------------- queries

bool Input::GetKeyDown(Key key) const {
    return key != Key::None && key != Key::Count && down_[Index(key)];
}

bool Input::GetKey(Key key) const {
    return key != Key::None && key != Key::Count && held_[Index(key)];
}

bool Input::GetKeyUp(Key key) const {
    return key != Key::None && key != Key::Count && up_[Index(key)];
}

float Input::GetAxis(const std::string& axis) const {
    if (axis != "Horizontal") return 0;
    float value = 0;
    if (GetKey(Key::Right) || GetKey(Key::D)) value += 1;
    if (GetKey(Key::Left) || GetKey(Key::A)) value -= 1;
    return value;
}

// ---------------------------------------------------------------- injection

void Input::InjectKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    queue_.push_back({Pending::Kind::Key, key, down, {}});
}

void Input::InjectKeyPress(Key key) {
    if (key == Key::None || key == Key::Count) return;
    queue_.push_back({Pending::Kind::Key, key, true, {}, true});
}

void Input::InjectPointer(PointerEvent event) {
    queue_.push_back({Pending::Kind::Pointer, Key::None, false, event});
}

void Input::InjectController(const ControllerState& state) {
    pendingController_ = state;
}

void Input::InjectText(const std::string& text) {
    pendingText_ += text;
}

// ---------------------------------------------------------------- the frame

void Input::PollEvents(Engine& engine) {
    down_.fill(false);
    up_.fill(false);
    pointerEvents_.clear();
    text_ = std::exchange(pendingText_, {});

    for (Key key : std::exchange(releaseNextFrame_, {})) SetKey(key, false);
    for (const Pending& p : std::exchange(queue_, {})) Apply(p);
    if (pendingController_) {
        controller_ = *pendingController_;
        pendingController_.reset();
    }
    if (useSdl_) ReadSdlEvents(engine);
}

void Input::Apply(const Pending& p) {
    if (p.kind == Pending::Kind::Pointer) {
        ApplyPointer(p.pointer);
        return;
    }
    SetKey(p.key, p.down);
    if (p.thenRelease) releaseNextFrame_.push_back(p.key);
}

void Input::SetKey(Key key, bool down) {
    const size_t i = Index(key);
    if (down) {
        if (held_[i]) return;  // auto-repeat or a second source holding the same key
        held_[i] = true;
        down_[i] = true;
        return;
    }
    if (!held_[i]) return;
    // A key that went down this frame stays held for it, so a tap is never lost.
    if (down_[i]) {
        releaseNextFrame_.push_back(key);
        return;
    }
    held_[i] = false;
    up_[i] = true;
}

void Input::ApplyPointer(const PointerEvent& event) {
    pointerEvents_.push_back(event);
    // The position follows the primary pointer, or the hovering mouse while nothing is down.
    const bool idle = primaryPointer_ < 0;
    if (event.id == primaryPointer_ ||
        (idle && (event.id == 0 || event.type == PointerEvent::Type::Down)))
        pointerPosition_ = event.position;
    if (idle && event.type == PointerEvent::Type::Down) primaryPointer_ = event.id;
    if (event.type == PointerEvent::Type::Up && event.id == primaryPointer_) primaryPointer_ = -1;
    pointerHeld_ = primaryPointer_ >= 0;
}

// ---------------------------------------------------------------- SDL

bool Input::StartSdl() {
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
    useSdl_ = true;
    return true;
}

void Input::ReadSdlEvents(Engine& engine) {
    SDL_Event event;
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
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ReadController(event);
                break;
            default:
                if (IsWindowEvent(event.type))
                    for (auto& handler : windowEventHandlers) handler(event);
                break;
        }
    }
}

void Input::ReadKey(const SDL_Event& event) {
    if (event.key.repeat) return;
    Key key = KeyFromSdl(event.key.keysym.sym);
    if (key != Key::None) SetKey(key, event.type == SDL_KEYDOWN);
}

void Input::ReadMouse(const SDL_Event& event) {
    // Touches arrive as finger events too; their mouse copies would double every tap.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        ApplyPointer({PointerEvent::Type::Move,
                      {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                      0});
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    auto type =
        event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
    ApplyPointer(
        {type, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, 0});
}

void Input::ReadFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse's own touch copies
    const bool down = event.type == SDL_FINGERDOWN;
    const int id = PointerIdOf(f.fingerId, down);
    if (id < 0) return;  // a finger that went down before we listened
    Vec2 space = TouchSpace(f.windowID);
    PointerEvent e;
    e.type = down                         ? PointerEvent::Type::Down
             : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                          : PointerEvent::Type::Move;
    e.position = {f.x * space.x, f.y * space.y};
    e.id = id;
    ApplyPointer(e);
    if (e.type == PointerEvent::Type::Up) fingers_[static_cast<size_t>(id - 1)].reset();
}

// Touch pointers get small ids from 1 up, reused once their finger lifts.
int Input::PointerIdOf(int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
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
        if (event.cdevice.which != sdlControllerId_) return;
        CloseController();
        for (int i = 0; i < SDL_NumJoysticks() && !sdlController_; ++i)
            if (SDL_IsGameController(i)) OpenController(i);
        return;
    }
    if (!sdlController_) return;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.which != sdlControllerId_) return;
        const float value = std::clamp(event.caxis.value / kTriggerMax, 0.0f, 1.0f);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) controller_.gas = value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) controller_.brake = value;
        return;
    }
    if (event.cbutton.which != sdlControllerId_) return;
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            controller_.nitro = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            SetKey(Key::Escape, down);
            break;
        default:
            break;
    }
}

void Input::OpenController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        platform::Log::Debug(std::string("Input: cannot open the game controller (") +
                             SDL_GetError() + ")");
        return;
    }
    sdlController_ = pad;
    sdlControllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    controller_ = ControllerState{};
    controller_.connected = true;
    const char* name = SDL_GameControllerName(pad);
    platform::Log::Debug(std::string("Input: game controller ") + (name ? name : "(unnamed)"));
}

void Input::CloseController() {
    if (!sdlController_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(sdlController_));
    sdlController_ = nullptr;
    sdlControllerId_ = -1;
    controller_ = ControllerState{};
}

}  // namespace engine
