#include <memory>

#include "app/Modules.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/log.h"
#include "platform/services.h"

namespace app {

void InstallInputAndAudio(engine::Engine& engine, const Options& options, RunnerHooks& hooks) {
    auto* input = engine.AddModule<engine::Input>();
    // The player's bindings are stored settings; the run begins with them.
    if (platform::Services::HasCurrent()) input->bindings().UseStore(&platform::Prefs());
    // Headless runs take their input from the script alone; the window's events would make
    // them depend on the machine. Extra controller mappings may sit in the data folder.
    if (!options.headless)
        input->StartSdl(platform::Services::HasCurrent()
                            ? platform::Services::Current().dataDir() + "/gamecontrollerdb.txt"
                            : "");

    std::unique_ptr<engine::AudioDevice> device;
    if (!options.headless)
        device = engine::SdlAudioDevice::Open();  // null when the machine has none
    engine.AddModule<engine::AudioMixer>(std::move(device));

    hooks.key = [input](const std::string& name, KeyAction action) {
        const engine::Key key = engine::KeyFromName(name);
        if (key == engine::Key::None) {
            platform::Log::Debug("Runner: unknown key '" + name + "'");
            return;
        }
        switch (action) {
            case KeyAction::Press:
                input->InjectKeyPress(key);
                break;
            case KeyAction::Down:
                input->InjectKey(key, true);
                break;
            case KeyAction::Up:
                input->InjectKey(key, false);
                break;
        }
    };
    hooks.pad = [input](const std::string& name, KeyAction action) {
        const engine::PadButton button = engine::PadButtonFromName(name);
        if (action == KeyAction::Press) {
            input->InjectPadPress(button);
        } else {
            input->InjectPadButton(button, action == KeyAction::Down);
        }
    };
}

}  // namespace app
