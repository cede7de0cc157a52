#include <memory>

#include "app/DesktopWindow.h"
#include "app/Modules.h"
#include "app/WindowPlacement.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Window.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/services.h"

namespace app {

namespace {

// Runs given a window on the command line keep the stored place as it is.
bool RemembersPlace(const Options& options) {
    return !options.headless && !options.fullscreen && !options.sized;
}

// A window on the display when there is one and the run is not headless; otherwise a window
// on SDL's dummy driver, which keeps SDL's video up without a display. It opens where the
// player left it last time unless the command line says otherwise.
std::unique_ptr<engine::Window> OpenWindow(const Options& options) {
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.dummyDriver = options.headless;
    if (RemembersPlace(options) && platform::Services::HasCurrent())
        if (auto placement = WindowPlacement::Read(platform::Prefs())) {
            window.x = placement->geometry.x;
            window.y = placement->geometry.y;
            window.width = placement->geometry.width;
            window.height = placement->geometry.height;
            window.fullscreen = placement->fullscreen;
        }
    auto opened = engine::Window::Open(window);
    if (opened || options.headless) return opened;
    platform::Log::Debug("Renderer: no display, drawing off screen");
    window.dummyDriver = true;
    return engine::Window::Open(window);
}

// The accelerated SDL renderer when the window has one (unless the run or the platform
// prefers ours), else our software rasterizer.
std::unique_ptr<engine::RenderBackend> MakeBackend(const Options& options,
                                                   std::unique_ptr<engine::Window> window) {
    const bool software = options.softwareRenderer.value_or(platform::DrawsBestInSoftware());
    if (window && !window->dummy() && !software) {
        if (auto sdl = engine::SdlRenderBackend::Create(window)) {
            sdl->keepLastFrame = options.screenshot.has_value();
            return sdl;
        }
    }
    if (window && !window->dummy()) platform::Log::Debug("Renderer: ours, into the window");
    return std::make_unique<engine::SoftwareRenderBackend>(options.width, options.height,
                                                           std::move(window));
}

// The runner's window events reach the game as the window's own would: a resize of a window
// on a display resizes it (its event follows), anything else arrives as that window event.
bool SimulateWindowEvent(engine::Engine& engine, engine::Renderer& renderer,
                         const std::string& event, int width, int height) {
    engine::Input* input = engine::Input::Of(engine);
    if (!input) return false;
    using Type = engine::WindowEvent::Type;
    engine::Window* window = renderer.backend().window();
    if (event == "resize" && window && !window->dummy()) {
        window->SetSize(width, height);
        return true;
    }
    if (event == "resize") {
        input->InjectWindowEvent({Type::Resized, width, height});
        return true;
    }
    const Type type = event == "focus-lost"     ? Type::FocusLost
                      : event == "focus-gained" ? Type::FocusGained
                      : event == "minimize"     ? Type::Minimized
                                                : Type::Restored;
    input->InjectWindowEvent({type, 0, 0});
    return true;
}

}  // namespace

void InstallRender(engine::Engine& engine, const Options& options, RunnerHooks& hooks) {
    // The race's rules never read what is drawn, and a checked replay draws nothing: without a
    // renderer the stage paints none of its pictures.
    if (ChecksOnly(options)) return;
    std::unique_ptr<engine::Window> window = OpenWindow(options);
    if (window) window->onCloseRequested = [&engine] { engine.Quit(); };
    auto* renderer = engine.AddModule<engine::Renderer>(MakeBackend(options, std::move(window)));
    engine.AddModule<DesktopWindow>(renderer->backend(), RemembersPlace(options));
    // Headless frames are drawn only for a screenshot: drawing never changes the game.
    renderer->drawEveryFrame = !options.headless;
    hooks.screenshot = [renderer](const std::string& file) {
        return renderer->SaveScreenshot(file);
    };
    hooks.window = [&engine, renderer](const std::string& event, int width, int height) {
        return SimulateWindowEvent(engine, *renderer, event, width, height);
    };
}

}  // namespace app
