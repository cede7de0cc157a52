// The settings screen's buttons, the music and sound switches and the background music, in a
// screen scene with a mixer, so clicks and music can be heard.
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/device.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Icons.h"
#include "screens/kit/SwitchLook.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/settings/MusicButton.h"
#include "screens/settings/Settings.h"
#include "screens/settings/SoundButton.h"
#include "screens/settings/SwitchIcon.h"
#include "screens/sound/BackgroundMusic.h"

using testing_support::ScreenFixture;

namespace {

// Records the argument of each banner request in order, so a test can check both the values and
// that no further request was made. It reports no interstitial or video as available.
class BannerProbe : public AdAdapter {
  public:
    std::vector<bool> asked;
    void ShowBannter(bool is_show, BannerPosition) override { asked.push_back(is_show); }
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override {}
    void ShowRewardBasedVideo() override {}
};

// Keeps the subject of each mail and drops the body, so nothing leaves the test.
class MailProbe : public HelpMail {
  public:
    std::vector<std::string> subjects;
    void Initialize() override {}
    void SendMail(const std::string& subject, const std::string&) override {
        subjects.push_back(subject);
    }
};

// Each call makes its own texture object. The on and off pictures hold the same single pixel, but
// the tests can still tell them apart by comparing textures.
engine::UiSprite Picture() {
    return engine::UiSprite::Of(std::make_shared<engine::Texture>(1, 1, std::vector<uint32_t>{0}));
}

class SettingsCornerTest : public ScreenFixture {
  protected:
    engine::AudioMixer* mixer = engine.AddModule<engine::AudioMixer>();
    BannerProbe* banner = nullptr;
    MailProbe* mail = nullptr;
    engine::UiSprite on = Picture(), off = Picture();

    // The makers are registered before the base loads the scene, so they are in place for anything
    // built during that load. The audio source has to wait until after it, because the scene
    // creates the AudioManager.
    void SetUp() override {
        auto* makers = engine.AddModule<ServiceMakers>();
        makers->Set(ServiceRow::tapdaqMediator, [this](OrvGameSystem& system) {
            // The system takes ownership through Keep, and the same raw pointer goes to both the
            // service row and the test. Until this maker runs, banner is null.
            system._tapdaqMediatorService = banner = system.Keep(std::make_unique<BannerProbe>());
        });
        makers->Set(ServiceRow::help, [this](OrvGameSystem& system) {
            system._helpService = mail = system.Keep(std::make_unique<MailProbe>());
        });
        ScreenFixture::SetUp();
        GiveAudioManagerItsSource();
    }

    // The scene's AudioManager is made without a source being set here or in the base fixture, so
    // this adds one along with a click clip. ClickPlaying reads that source, so it needs this to
    // have run first.
    void GiveAudioManagerItsSource() {
        AudioManager* audio = AudioManager::Instance();
        audio->audioSource = audio->gameObject()->AddComponent<engine::AudioSource>();
        audio->clickSound = engine::SynthClips::Click();
    }
    bool ClickPlaying() { return AudioManager::Instance()->audioSource->isPlaying(); }

    // Despite the name, this is a bare object without a Button component; the handlers are called
    // directly with it as the pressed object.
    engine::GameObject* Button(const std::string& name) { return engine.CreateObject(name); }

    // The AudioSource goes on before BackgroundMusic so that it is already there when the music
    // component is added. The clip is set straight afterwards, before a frame has run.
    BackgroundMusic* MakeMusic() {
        engine::GameObject* object = engine.CreateObject("BackgroundMusic");
        object->AddComponent<engine::AudioSource>();
        auto* music = object->AddComponent<BackgroundMusic>();
        music->BGMusicMain = engine::SynthClips::Music();
        return music;
    }
    double MusicTime(BackgroundMusic* music) { return music->CurrentAudioSource->time(); }
};

TEST_F(SettingsCornerTest, SoundOffThenOnClicksOnlyTheSecondTime) {
    engine.BeginBuild();  // as a template builds it: fields first, then the button wakes
    engine::GameObject* object = Button("BtnSound");
    auto* icon = object->AddComponent<engine::Image>();
    auto* sound = object->AddComponent<SoundButton>();
    sound->btnSoundImage = icon;
    sound->soundOnSprite = on;
    sound->soundOffSprite = off;
    engine.EndBuild();
    // No frame has run yet, so waking alone must have drawn the stored state.
    EXPECT_EQ(icon->sprite.texture, on.texture);
    EXPECT_FLOAT_EQ(icon->color.a, 1);

    sound->DoMusicPress(object);
    EXPECT_FALSE(ClickPlaying()) << "the press turned sound off: no click";
    // The stored number is 1 for off and 0 for on. The default of -1 matches neither, so a press
    // that wrote nothing would fail here.
    EXPECT_EQ(platform::Prefs().GetInt("isSoundEnabled", -1), 1);
    // 15 frames are exactly 0.25 s; the sixteenth puts the next press clearly past the gate.
    Frames(16);  // the 0.25 s gate
    EXPECT_EQ(icon->sprite.texture, off.texture);
    EXPECT_FLOAT_EQ(icon->color.a, 0.55f);

    sound->DoMusicPress(object);
    EXPECT_TRUE(ClickPlaying()) << "sound is on again, and the click says so";
    EXPECT_EQ(platform::Prefs().GetInt("isSoundEnabled", -1), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(icon->color.a, 1);
}

TEST_F(SettingsCornerTest, ASwitchWithTheKitsLookShowsOffOnItsWholeFaceAndItsTag) {
    engine::GameObject* canvas = GameController::Instance()->UICanvas.get();
    constexpr engine::Color kBlue = engine::Color::Rgb(52, 128, 230);
    engine::Button* button =
        kit::MakeButton(canvas, "BtnMusic", "", {0.5f, 0.5f}, {0, 0}, {108, 108}, kBlue);
    auto* icon = kit::MakeIcon(button->gameObject(), "Icon", on, {0.5f, 0.5f}, {0, 0}, {64, 64})
                     ->GetComponent<engine::Image>();
    kit::SwitchLook* look = kit::MakeSwitchLook(button);
    auto* face = button->gameObject()->Find("Face")->GetComponent<engine::Image>();
    // Starting and ending with off checks both changes, including that the look goes back to off
    // after having been on.
    for (const bool state : {false, true, false}) {
        engine::Color tint = kBlue;
        ShowSwitchState(icon, state, on, off, tint);
        EXPECT_EQ(look->shownOn(), state);
        // The comparison itself is compared with the state: the face must equal kBlue when on and
        // must be some other colour when off.
        EXPECT_EQ(face->color == kBlue, state) << "the face is the button's own colour only on";
        EXPECT_EQ(look->tagOn->activeSelf(), state);
        EXPECT_EQ(look->tagOff->activeSelf(), !state);
        EXPECT_EQ(look->tagOff->GetComponent<engine::Text>()->text, "OFF");
    }
}

TEST_F(SettingsCornerTest, MusicOffThenOnResumesWhereItPaused) {
    BackgroundMusic* music = MakeMusic();
    engine::GameObject* object = Button("BtnMusic");
    auto* icon = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<MusicButton>();
    button->btnMusicImage = icon;
    button->musicOnSprite = on;
    button->musicOffSprite = off;
    // 55 frames are 0.92 s and the next 10 make 1.08 s, so the two checks stand on either side of
    // the one-second wait.
    Frames(55);
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying()) << "the music waits a second";
    Frames(10);
    EXPECT_TRUE(music->CurrentAudioSource->isPlaying());

    // This makes 180 frames, or 3 s, since the music was made. Less the one-second wait, the song
    // should stand near 2 s when it is paused.
    Frames(115);
    button->DoMusicPress(object);
    Frames(1);
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying());
    EXPECT_EQ(icon->sprite.texture, off.texture) << "the icon follows the music event";
    EXPECT_FLOAT_EQ(icon->color.a, 0.55f);
    const double pausedAt = MusicTime(music);
    EXPECT_NEAR(pausedAt, 2, 0.1);
    // Three more seconds would take a song that was still running to about 5 s, so standing still
    // cannot be mistaken for slow progress.
    Frames(180);
    EXPECT_DOUBLE_EQ(MusicTime(music), pausedAt) << "a paused song stands still";

    button->DoMusicPress(object);
    Frames(1);
    EXPECT_TRUE(music->CurrentAudioSource->isPlaying());
    // The tolerance of 0.05 s is three frames and covers the one just played. A song started over
    // would read close to 0 and fail.
    EXPECT_NEAR(MusicTime(music), pausedAt, 0.05) << "on again: from where it stopped";
}

TEST_F(SettingsCornerTest, MusicSwitchedOnInASceneThatStartedSilentStartsTheSong) {
    AudioManager::Instance()->ToggleMusicStatus();  // off before the song was ever put on
    BackgroundMusic* music = MakeMusic();
    // 90 frames are 1.5 s, well past the one-second wait, so the silence comes from the switch and
    // not from the delay.
    Frames(90);
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying());
    // No frame runs before the checks, so the toggle itself must start the song, through the music
    // event and not a later update.
    AudioManager::Instance()->ToggleMusicStatus();
    EXPECT_TRUE(music->CurrentAudioSource->isPlaying());
    EXPECT_TRUE(music->CurrentAudioSource->loop);
}

TEST_F(SettingsCornerTest, SettingsScreenHidesTheBannerAndRoutesItsButtons) {
    engine::GameObject* screen =
        engine.CreateObject("Settings", GameController::Instance()->UICanvas.get());
    // The window is pushed before the component is added, so the screen is already on the stack
    // when Settings starts its work.
    stack().PushWindow(screen);
    auto* settings = screen->AddComponent<Settings>();
    EXPECT_EQ(banner->asked, std::vector<bool>{false}) << "no banner while settings are open";

    // Set before the LocalizationManager is created, and kept until the end of the test because
    // the override lasts as long as this object.
    platform::SystemLanguageOverride german("German");
    engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    // Pairs a handler with the window it must put on top of the stack, so one loop can check both.
    struct Press {
        void (Settings::*handler)(engine::GameObject*);
        const char* top;
    };
    for (const Press& p : {Press{&Settings::OnRateButtonPressed, "RateSystem"},
                           Press{&Settings::OnSelectLanguageButtonPressed, "SelectLanguage"}}) {
        (settings->*p.handler)(Button("Btn"));
        Frames(16);
        EXPECT_EQ(Top(), p.top);
        // PopWindow hands back the window it removed, and the test destroys it so that the next
        // round starts with the settings screen on top again.
        engine.Destroy(stack().PopWindow());  // the rating screen ignores the back key
        Frames(1);
    }
    settings->OnSupportButtonPressed(Button("BtnSupport"));
    Frames(16);
    EXPECT_EQ(mail->subjects, std::vector<std::string>{"Feedback on Hill Dash"});

    settings->OnCloseButtonPressed(Button("BtnCloseSettings"));
    Frames(2);
    EXPECT_NE(Top(), "Settings");
    // The whole history is compared: one hide on opening and one show on closing. An extra request
    // from the windows opened in between would fail too.
    EXPECT_EQ(banner->asked, (std::vector<bool>{false, true})) << "the banner is back";
}

}  // namespace
