/*
 * Turns each frame's input into window changes, and window changes into a stored placement.
 * PollEvents handles keys first, then window events; both lead to NotePlace, which copies the
 * window's state into place_ and sets placeChanged_. StorePlace writes that copy and clears the
 * flag. A fullscreen switch is stored at once, while a move or resize only pushes storeAt_
 * forward, so a drag does not write on every event.
 */
#include "app/DesktopWindow.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"
#include "platform/log.h"
#include "platform/services.h"

namespace app {

namespace {

engine::Window* ShownWindow(engine::RenderBackend& backend) {
    engine::Window* window = backend.window();
    return window && !window->dummy() ? window : nullptr;
}

}  // namespace

// The window is checked once, here: a run that starts without a shown window never records a
// place.
DesktopWindow::DesktopWindow(engine::RenderBackend& backend, bool remember)
    : backend_(backend), remember_(remember && ShownWindow(backend)) {}

// The back end may be gone by now: only the place seen last is written, if the store is there.
DesktopWindow::~DesktopWindow() {
    if (placeChanged_ && platform::Services::HasCurrent()) place_.Write(platform::Prefs());
}

bool DesktopWindow::ToggleFullscreen() {
    engine::Window* window = ShownWindow(backend_);
    if (!window) return false;
    const bool on = !window->fullscreen();
    if (!window->SetFullscreen(on)) return false;
    platform::Log::Debug(on ? "Window: fullscreen" : "Window: windowed");
    if (remember_) {
        NotePlace();
        StorePlace();
    }
    return true;
}

void DesktopWindow::PollEvents(engine::Engine& engine) {
    ReadKeys(engine);
    ReadWindowEvents(engine);
    // Set anew every frame, so the sound returns by itself once the window is no longer hidden.
    if (engine::AudioMixer* mixer = engine::AudioMixer::Of(engine))
        if (const engine::Input* input = engine::Input::Of(engine))
            mixer->SetMuted(input->windowHidden());
    // Each move or resize restarts the wait: events at 10.0 s and 10.3 s give one write at about
    // 10.8 s. The 1e-9 absorbs rounding, and a quit request skips the wait.
    const bool due = engine.time().realtimeSinceStartup + 1e-9 >= storeAt_;
    if (placeChanged_ && (due || engine.quitRequested())) StorePlace();
}

void DesktopWindow::ReadKeys(engine::Engine& engine) {
    const engine::Input* input = engine::Input::Of(engine);
    if (!input) return;
    if (input->GetKeyDown(engine::Key::F11) ||
        (input->AltHeld() && input->GetKeyDown(engine::Key::Return)))
        ToggleFullscreen();
}

void DesktopWindow::ReadWindowEvents(engine::Engine& engine) {
    const engine::Input* input = engine::Input::Of(engine);
    if (!input) return;
    for (const engine::WindowEvent& e : input->windowEvents()) {
        using Type = engine::WindowEvent::Type;
        if (e.type != Type::Resized && e.type != Type::Moved) continue;
        // A window on a display brings its own surface size along; an off-screen one is told.
        if (e.type == Type::Resized && !ShownWindow(backend_)) backend_.ResizeSurface(e.x, e.y);
        if (!remember_) continue;
        NotePlace();
        storeAt_ = engine.time().realtimeSinceStartup + kStoreDelay;
    }
}

void DesktopWindow::NotePlace() {
    engine::Window* window = ShownWindow(backend_);
    if (!window) return;
    WindowPlacement placement;
    placement.geometry = window->windowedGeometry();
    placement.fullscreen = window->fullscreen();
    // A window squeezed below the smallest kept size keeps the place it had before.
    if (placement.geometry.width < WindowPlacement::kMinWidth ||
        placement.geometry.height < WindowPlacement::kMinHeight)
        return;
    // The early return above leaves both fields alone, so an earlier place still waiting is
    // written unchanged.
    place_ = placement;
    placeChanged_ = true;
}

void DesktopWindow::StorePlace() {
    if (placeChanged_ && platform::Services::HasCurrent()) place_.Write(platform::Prefs());
    // Cleared so that neither the next frame nor the destructor writes the same place again.
    placeChanged_ = false;
}

}  // namespace app
