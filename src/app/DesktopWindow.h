// What a desktop player expects of the game's window, as an engine module after the input:
// F11 and Alt+Enter switch desktop-sized fullscreen on and off; the sound is muted while the
// window is minimised or hidden; the window's place and size are remembered as a stored
// setting of their own (not in runs given --size or --fullscreen, never when headless); and a
// simulated resize (the runner's "window resize WxH") gives an off-screen surface its new size.
#pragma once

#include "app/WindowPlacement.h"
#include "engine/core/Module.h"

namespace engine {
class RenderBackend;
}

namespace app {

class DesktopWindow : public engine::EngineModule {
  public:
    /// Real seconds a moved or resized window waits before its place is stored.
    static constexpr double kStoreDelay = 0.5;

    /// Serves the window behind backend; remember: store its place as it changes.
    DesktopWindow(engine::RenderBackend& backend, bool remember);
    ~DesktopWindow() override;

    /// Switches fullscreen on or off (a window on a display only); false when it cannot.
    bool ToggleFullscreen();

    void PollEvents(engine::Engine& engine) override;

  private:
    void ReadKeys(engine::Engine& engine);
    void ReadWindowEvents(engine::Engine& engine);
    void NotePlace();
    void StorePlace();

    engine::RenderBackend& backend_;
    bool remember_;
    WindowPlacement place_;  // the place seen last, not yet stored while placeChanged_
    bool placeChanged_ = false;
    double storeAt_ = 0;
};

}  // namespace app
