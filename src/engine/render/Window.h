// The game's window: SDL's video subsystem and one SDL window, owned together. Opening
// fails without a display; the dummy video driver (headless runs, no display) always opens
// and keeps its pixels in memory. The window is resizable, draws at the display's full pixel
// density, and switches to desktop-sized fullscreen and back (no mode change). A close
// request from the window manager is reported through onCloseRequested, whoever pumps SDL's
// event queue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// How the window is opened.
struct WindowOptions {
    std::string title = "Hill Dash";  ///< the title bar text
    int width = 1280;                 ///< window size in screen points (ignored in fullscreen)
    int height = 720;                 ///< window size in screen points (ignored in fullscreen)
    std::optional<int> x;      ///< left edge in screen points; none (or off every display): centred
    std::optional<int> y;      ///< top edge in screen points; none (or off every display): centred
    bool fullscreen = false;   ///< desktop-sized fullscreen
    bool dummyDriver = false;  ///< SDL's dummy video driver (no display needed)
};

/// Where the window sits when it is not fullscreen, in screen points.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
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
    /// True while the window covers the desktop.
    bool fullscreen() const;
    /// Desktop-sized fullscreen on or off; false when the system refuses.
    bool SetFullscreen(bool on);
    /// Where the window sits out of fullscreen (the place it had before, while fullscreen):
    /// the top left of its frame, and the size of its drawing area.
    WindowGeometry windowedGeometry() const;
    /// Gives the window a new size in screen points (out of fullscreen).
    void SetSize(int width, int height);
    /// True when SDL's video comes up on a display (a driver other than the dummy and the
    /// off-screen one); the video subsystem is left as it was.
    static bool DisplayAvailable();
    /// True when the point (screen points) lies on one of the displays.
    static bool OnSomeDisplay(int x, int y);
    /// Called when the user closes the window (or the process is asked to quit).
    std::function<void()> onCloseRequested;

  private:
    static int Watch(void* self, SDL_Event* event);

    SDL_Window* window_;
    bool dummy_;
    WindowGeometry beforeFullscreen_;
};

}  // namespace engine
