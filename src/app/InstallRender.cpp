#include <memory>

#include "app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Window.h"
#include "platform/log.h"

namespace app {

namespace {

// A window on the display when there is one and the run is not headless; otherwise a window
// on SDL's dummy driver, which keeps SDL's video up without a display.
std::unique_ptr<engine::Window> OpenWindow(const Options& options) {
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.dummyDriver = options.headless;
    auto opened = engine::Window::Open(window);
    if (opened || options.headless) return opened;
    platform::Log::Debug("Renderer: no display, drawing off screen");
    window.dummyDriver = true;
    return engine::Window::Open(window);
}

// The accelerated SDL renderer when the window has one, else our software rasterizer.
std::unique_ptr<engine::RenderBackend> MakeBackend(const Options& options,
                                                   std::unique_ptr<engine::Window> window) {
    if (window && !window->dummy()) {
        if (auto sdl = engine::SdlRenderBackend::Create(window)) {
            sdl->keepLastFrame = options.screenshot.has_value();
            return sdl;
        }
    }
    return std::make_unique<engine::SoftwareRenderBackend>(options.width, options.height,
                                                           std::move(window));
}

}  // namespace

void InstallRender(engine::Engine& engine, const Options& options, RunnerHooks& hooks) {
    std::unique_ptr<engine::Window> window = OpenWindow(options);
    if (window) window->onCloseRequested = [&engine] { engine.Quit(); };
    auto* renderer = engine.AddModule<engine::Renderer>(MakeBackend(options, std::move(window)));
    // Headless frames are drawn only for a screenshot: drawing never changes the game.
    renderer->drawEveryFrame = !options.headless;
    hooks.screenshot = [renderer](const std::string& file) {
        return renderer->SaveScreenshot(file);
    };
}

}  // namespace app
