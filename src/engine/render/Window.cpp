#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (options.dummyDriver)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::Log::Debug(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = options.dummyDriver ? 0 : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.dummyDriver) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        platform::Log::Debug(std::string("Window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<Window>(window, options.dummyDriver);
}

Window::Window(SDL_Window* window, bool dummy) : window_(window), dummy_(dummy) {
    SDL_AddEventWatch(&Window::Watch, this);
}

Window::~Window() {
    SDL_DelEventWatch(&Window::Watch, this);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::PixelSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return Vec2(w, h);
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
