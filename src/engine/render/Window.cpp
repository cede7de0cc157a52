/*
 * Opens, watches and closes one SDL window together with one reference to SDL's video subsystem.
 * Open takes the reference and makes the window; the constructor takes over both and the
 * destructor gives them back. The constructor also registers the object's address as an SDL event
 * watch, which is how a close request reaches onCloseRequested. While the window is fullscreen,
 * beforeFullscreen_ stands in for the geometry SDL would report.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (options.dummyDriver)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Sharp on high-density displays: the drawing area has the display's own pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::Log::Debug(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = options.dummyDriver
                       ? 0
                       : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.dummyDriver) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A place remembered from a display that is gone opens centred instead.
    const bool placed = options.x && options.y && OnSomeDisplay(*options.x + 40, *options.y + 20);
    // The point tested is 40 right of and 20 below the corner, so a place of (-8, -8) is tested at
    // (32, 12) and still counts on a display that starts at (0, 0).
    const int x = placed ? *options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? *options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, std::max(options.width, 1),
                                          std::max(options.height, 1), flags);
    if (!window) {
        platform::Log::Debug(std::string("Window: cannot open: ") + SDL_GetError());
        // No Window exists yet to give the subsystem reference back, so this path does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // For a fullscreen window the constructor leaves beforeFullscreen_ at zero, since
    // windowedGeometry then returns that same field; the block below fills it in.
    auto opened = std::make_unique<Window>(window, options.dummyDriver);
    // Opened fullscreen, it has not sat anywhere yet: leaving fullscreen returns to the place
    // and size it was asked for.
    if (opened->fullscreen())
        opened->beforeFullscreen_ = {placed ? x : 0, placed ? y : 0, std::max(options.width, 1),
                                     std::max(options.height, 1)};
    return opened;
}

bool Window::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool shown =
        driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    // SDL counts the subsystem's users, so this undoes the call above and leaves the video of an
    // open window running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

Window::Window(SDL_Window* window, bool dummy) : window_(window), dummy_(dummy) {
    SDL_AddEventWatch(&Window::Watch, this);
    SDL_SetWindowMinimumSize(window_, 320, 180);
    beforeFullscreen_ = windowedGeometry();
}

Window::~Window() {
    // The watch goes first, so events raised while the window is torn down no longer reach this
    // object.
    SDL_DelEventWatch(&Window::Watch, this);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::PixelSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return Vec2(w, h);
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so desktop-sized fullscreen passes the test
    // too.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::SetFullscreen(bool on) {
    if (on == fullscreen()) return true;
    // Must come before the switch: once fullscreen, windowedGeometry no longer asks SDL. If the
    // switch fails, the stored value does no harm, as it is not read while windowed.
    if (on) beforeFullscreen_ = windowedGeometry();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        platform::Log::Debug(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
        return false;
    }
    return true;
}

WindowGeometry Window::windowedGeometry() const {
    if (fullscreen()) return beforeFullscreen_;
    WindowGeometry g;
    SDL_GetWindowPosition(window_, &g.x, &g.y);
    SDL_GetWindowSize(window_, &g.width, &g.height);
    // The window system places a new window by its frame: the place kept is the frame's, so
    // the window opens where it was instead of one title bar lower each time.
    int top = 0, left = 0;
    // A drawing area at (100, 130) with an 8 wide left border and a 30 high title bar gives (92,
    // 100). Where SDL cannot tell the borders, the drawing area's own position stays.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        g.x -= left;
        g.y -= top;
    }
    return g;
}

void Window::SetSize(int width, int height) {
    if (!fullscreen()) SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

bool Window::OnSomeDisplay(int x, int y) {
    const SDL_Point point{x, y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) return true;
    }
    return false;
}

int Window::Watch(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    const bool closed =
        event->type == SDL_QUIT ||
        (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
         event->window.windowID == SDL_GetWindowID(window->window_));
    if (closed && window->onCloseRequested) window->onCloseRequested();
    return 1;
}

}  // namespace engine
