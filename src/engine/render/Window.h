// The game's window: SDL's video subsystem and one SDL window, owned together. Opening
// fails without a display; the dummy video driver (headless runs, no display) always opens
// and keeps its pixels in memory. A close request from the window manager is reported
// through onCloseRequested, whoever pumps SDL's event queue.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// How the window is opened.
struct WindowOptions {
    std::string title = "Hill Dash";  ///< the title bar text
    int width = 1280;                 ///< pixels (ignored in fullscreen)
    int height = 720;                 ///< pixels (ignored in fullscreen)
    bool fullscreen = false;          ///< desktop-sized fullscreen
    bool dummyDriver = false;         ///< SDL's dummy video driver (no display needed)
};

class Window {
  public:
    /// Opens a window, or returns null (the reason is logged) when it cannot.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    /// Takes over an SDL window and one reference to the video subsystem (Open makes both).
    Window(SDL_Window* window, bool dummy);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The SDL window.
    SDL_Window* sdl() const { return window_; }
    /// True when the window lives on the dummy driver (nothing is shown).
    bool dummy() const { return dummy_; }
    /// The drawable size in pixels.
    Vec2 PixelSize() const;
    /// Called when the user closes the window (or the process is asked to quit).
    std::function<void()> onCloseRequested;

  private:
    static int Watch(void* self, SDL_Event* event);

    SDL_Window* window_;
    bool dummy_;
};

}  // namespace engine
