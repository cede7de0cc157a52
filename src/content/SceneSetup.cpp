/*
 * Builds one canvas with a stretched room, "Screens", inside it, and puts each service on a named
 * object of its own, wired through public fields. The room comes first because both the banner
 * component and GameController are given it, and it is also what the caller gets back. Components
 * that need each other are created in pairs: the event system before the input gate, the audio
 * source before its manager. The sound clips are shared by every call, while the objects are made
 * anew each time.
 */
#include "content/SceneSetup.h"

#include "ads/OrvBannerCanvasPixelBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/kit/Canvas.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/sound/AudioManager.h"
#include "screens/sound/BackgroundMusic.h"
#include "screens/stack/GameController.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"

namespace content {

namespace {
struct EffectClips {
    engine::AudioClipPtr click = engine::SynthClips::Click();
    engine::AudioClipPtr coin = engine::SynthClips::Coin();
    engine::AudioClipPtr nitro = engine::SynthClips::Nitro();
    engine::AudioClipPtr flip = engine::SynthClips::Flip();
    engine::AudioClipPtr landing = engine::SynthClips::Thud();
    engine::AudioClipPtr music = engine::SynthClips::Music();
};

// Music under the effects, so a click or a coin always comes through.
constexpr float kMusicVolume = 0.45f;

// Synthesised once per run; every scene shares the clips.
const EffectClips& Clips() {
    // A function-local static is filled on the first call, so the synthesis cost falls on the
    // first scene that is set up, and the returned reference stays valid for the scenes after it.
    static const EffectClips clips;
    return clips;
}
}  // namespace

engine::GameObject* BuildScreenSetup(engine::Engine& engine) {
    engine::GameObject* canvas = kit::MakeCanvas(engine, "Canvas", 10);
    // The stack opens its screens in the room above the ad banner.
    engine::GameObject* screens = engine.CreateObject("Screens", canvas);
    kit::Stretch(screens);
    // This must be the same object that GameController gets as UICanvas below; with another one,
    // the stack's screens would not follow the room the banner component works on.
    canvas->AddComponent<OrvBannerCanvasPixelBase>()->panels.emplace_back(
        engine::RectTransform::Of(screens));
    engine.CreateObject("GameController")->AddComponent<GameController>()->UICanvas = screens;
    engine.CreateObject("StackManager")->AddComponent<StackManager>();
    engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>()->LanguageList =
        OfferedLanguages();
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
    audio->flipSound = Clips().flip;
    audio->landingSound = Clips().landing;
    engine::GameObject* musicObject = engine.CreateObject("BackgroundMusic");
    auto* musicSource = musicObject->AddComponent<engine::AudioSource>();
    // Music has a source of its own, so this volume leaves the effects played through
    // AudioManager's source untouched.
    musicSource->volume = kMusicVolume;
    musicObject->AddComponent<BackgroundMusic>()->BGMusicMain = Clips().music;
    return screens;
}

std::vector<Langauge> OfferedLanguages() {
    // Each name as its speakers write it; codes as the system language gives them.
    return {
        {"English", "EN", true},   {"Français", "FR", true}, {"Deutsch", "DE", true},
        {"Italiano", "IT", true},  {"日本語", "JA", true},   {"한국어", "KO", true},
        {"Português", "PT", true}, {"Русский", "RU", true},  {"Español", "ES", true},
        {"Svenska", "SV", true},   {"Türkçe", "TR", true},
    };
}

}  // namespace content
