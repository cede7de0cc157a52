#include "content/SceneSetup.h"

#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "ui/AudioManager.h"
#include "ui/GameController.h"
#include "ui/InputManager.h"
#include "ui/LocalizationManager.h"
#include "ui/StackManager.h"

namespace content {

namespace {
struct EffectClips {
    engine::AudioClipPtr click = engine::SynthClips::Click();
    engine::AudioClipPtr coin = engine::SynthClips::Coin();
    engine::AudioClipPtr nitro = engine::SynthClips::Nitro();
};

// Synthesised once per run; every scene shares the clips.
const EffectClips& Clips() {
    static const EffectClips clips;
    return clips;
}
}  // namespace

engine::GameObject* BuildScreenSetup(engine::Engine& engine) {
    engine::GameObject* canvas = kit::MakeCanvas(engine, "Canvas", 10);
    engine.CreateObject("GameController")->AddComponent<GameController>()->UICanvas = canvas;
    engine.CreateObject("StackManager")->AddComponent<StackManager>();
    engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    engine::GameObject* events = engine.CreateObject("EventSystem");
    auto* eventSystem = events->AddComponent<engine::EventSystem>();
    engine.CreateObject("InputManager")->AddComponent<InputManager>()->eventSystem = eventSystem;
    engine::GameObject* audioObject = engine.CreateObject("AudioManager");
    auto* source = audioObject->AddComponent<engine::AudioSource>();
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->audioSource = source;
    audio->clickSound = Clips().click;
    audio->coinCollect = Clips().coin;
    audio->nitroSound = Clips().nitro;
    return canvas;
}

}  // namespace content
