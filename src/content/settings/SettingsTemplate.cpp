/*
 * Assembles the settings popup: four round switches in a row above four wide buttons. The close
 * button and the wide buttons report to the Settings component on the root, while each switch
 * carries a component of its own that handles its press. For a switch the order is fixed:
 * MakeSwitch creates the button and its icon, then the component is added, given the icon with the
 * on and off sprites, and bound to the button.
 */
#include "content/settings/SettingsTemplate.h"

#include <string>

#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "content/settings/SettingsArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/Popup.h"
#include "screens/kit/SwitchLook.h"
#include "screens/settings/GhostButton.h"
#include "screens/settings/HintButton.h"
#include "screens/settings/MusicButton.h"
#include "screens/settings/Settings.h"
#include "screens/settings/SoundButton.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;
namespace art = settings_art;

constexpr Color kTitleGreen = Color::Rgb(56, 150, 70);
constexpr Color kTitlePurple = Color::Rgb(118, 74, 190);
constexpr Color kSwitchBlue = Color::Rgb(52, 128, 230);

// A picture in the middle of parent.
engine::Image* MakePicture(GameObject* parent, const std::string& name,
                           const engine::UiSprite& sprite, Vec2 anchor, Vec2 position, Vec2 size,
                           Color color = {1, 1, 1, 1}) {
    auto* image =
        kit::MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // The picture lies on top of a button; taking no hits, it lets a press on the icon reach the
    // button beneath.
    image->raycastTarget = false;
    return image;
}

// A round close button with a cross at the panel's upper right corner.
engine::Button* MakeCloseButton(GameObject* panel, const std::string& name) {
    return kit::MakeCloseButton(panel, name, {1, 1}, {-40, -40}, 64);
}

// A wide button with its picture on the left and the caption beside it.
engine::Button* MakeIconButton(GameObject* panel, const std::string& name, const std::string& tag,
                               const engine::UiSprite& icon, float y, Color color) {
    // Also used below to size the caption, so a change of width carries over to the text.
    constexpr Vec2 kSize{400, 78};
    engine::Button* button = kit::MakeButton(panel, name, tag, {0.5f, 1}, {0, y}, kSize, color);
    GameObject* object = button->gameObject();
    MakePicture(object, "Icon", icon, {0, 0.5f}, {44, 0}, {46, 46});
    // The caption keeps clear of the picture.
    for (const char* part : {"Caption", "CaptionShadow"}) {
        // A part the kit did not create is passed over.
        if (GameObject* label = object->Find(part)) {
            auto* rect = label->GetComponent<engine::RectTransform>();
            // The caption becomes 300 wide and moves 30 to the right, so it starts at 30 - 150 =
            // -120 from the middle, while the icon ends at -200 + 44 + 23 = -133. The shadow gets
            // the same size and sits 2 right and 2 down of the caption; moving one means moving
            // the other. The text is compared as std::string because == on two char pointers would
            // compare addresses.
            rect->sizeDelta = {kSize.x - 100, kSize.y - 8};
            rect->SetAnchoredPosition({std::string(part) == "Caption" ? 30.0f : 32.0f,
                                       std::string(part) == "Caption" ? 0.0f : -2.0f});
        }
    }
    return button;
}

// The four round switches in a row: music, sound, ghost and tips, centre x by place.
constexpr float kSwitchStep = 126;
// Places run from 0 to 3 and 1.5 is their middle, so the row is centred: -189, -63, 63, 189. The
// outer switches end at 189 + 54 = 243, inside the panel's half width of 280. A fifth switch would
// need 2 in place of 1.5 and a smaller step.
float SwitchX(int place) {
    return (static_cast<float>(place) - 1.5f) * kSwitchStep;
}

// A round switch with its icon and a caption under it.
engine::Button* MakeSwitch(GameObject* panel, const std::string& name, const std::string& tag,
                           int place, engine::Image*& icon) {
    const float x = SwitchX(place);
    engine::Button* button =
        kit::MakeButton(panel, name, "", {0.5f, 1}, {x, -180}, {108, 108}, kSwitchBlue);
    // Starts without a sprite, since the on and off pictures go to the switch's component. The
    // icon is returned through the reference parameter so that the caller can pass it on.
    icon = MakePicture(button->gameObject(), "Icon", {}, {0.5f, 0.5f}, {0, 6}, {64, 64});
    kit::MakeSwitchLook(button);
    // The label's name swaps the "Btn" prefix for "lbl", so "BtnMusic" gives "lblMusic"; a name
    // shorter than three characters would make substr throw. The label is 126 - 8 = 118 wide,
    // which keeps 8 between neighbouring captions.
    FitOneLine(kit::Localize(kit::MakeLabel(panel, "lbl" + name.substr(3), "", 24, {0.5f, 1},
                                            {x, -260}, {kSwitchStep - 8, 40},
                                            TextAnchor::MiddleCenter, palette::kCaption),
                             tag),
               15);
    return button;
}

void BuildSettingsScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, {560, 692});
    auto* screen = root.AddComponent<Settings>();
    kit::MakePopupTitle(panel, "txt-settings", kTitleGreen, 400);
    kit::Bind(MakeCloseButton(panel, "BtnCloseSettings"), screen, &Settings::OnCloseButtonPressed);

    // Filled in by MakeSwitch, so it must not be copied into the component before that call. The
    // other three switches follow the same pattern.
    engine::Image* musicIcon = nullptr;
    engine::Button* music = MakeSwitch(panel, "BtnMusic", "txt-music", 0, musicIcon);
    auto* musicSwitch = music->gameObject()->AddComponent<MusicButton>();
    musicSwitch->btnMusic = music;
    musicSwitch->btnMusicImage = musicIcon;
    musicSwitch->musicOnSprite = art::MusicNote(engine, true);
    musicSwitch->musicOffSprite = art::MusicNote(engine, false);
    kit::Bind(music, musicSwitch, &MusicButton::DoMusicPress);

    engine::Image* soundIcon = nullptr;
    engine::Button* sound = MakeSwitch(panel, "BtnSound", "txt-sound", 1, soundIcon);
    auto* soundSwitch = sound->gameObject()->AddComponent<SoundButton>();
    soundSwitch->btnSound = sound;
    soundSwitch->btnSoundImage = soundIcon;
    soundSwitch->soundOnSprite = art::Speaker(engine, true);
    soundSwitch->soundOffSprite = art::Speaker(engine, false);
    // SoundButton's handler shares its name with the one in MusicButton, but the class given here
    // decides which runs: this one acts on the sound switch.
    kit::Bind(sound, soundSwitch, &SoundButton::DoMusicPress);

    engine::Image* ghostIcon = nullptr;
    engine::Button* ghost = MakeSwitch(panel, "BtnGhost", "txt-ghost", 2, ghostIcon);
    auto* ghostSwitch = ghost->gameObject()->AddComponent<GhostButton>();
    ghostSwitch->btnGhost = ghost;
    ghostSwitch->btnGhostImage = ghostIcon;
    ghostSwitch->ghostOnSprite = art::GhostCar(engine, true);
    ghostSwitch->ghostOffSprite = art::GhostCar(engine, false);
    kit::Bind(ghost, ghostSwitch, &GhostButton::DoGhostPress);

    engine::Image* hintIcon = nullptr;
    engine::Button* hint = MakeSwitch(panel, "BtnHint", "txt-hint", 3, hintIcon);
    auto* hintSwitch = hint->gameObject()->AddComponent<HintButton>();
    // Unlike the other three components, this one is given the icon and the sprites but not its
    // button.
    hintSwitch->btnHintImage = hintIcon;
    hintSwitch->hintOnSprite = art::LightBulb(engine, true);
    hintSwitch->hintOffSprite = art::LightBulb(engine, false);
    kit::Bind(hint, hintSwitch, &HintButton::DoHintPress);

    // The wide buttons are 92 apart and 78 high, which leaves 14 between them. The last, at -616,
    // ends 655 below the top of a panel 692 high, so one more button needs a taller panel.
    kit::Bind(
        MakeIconButton(panel, "BtnRate", "txt-rate", hud::Star(engine), -340, palette::kGreen),
        screen, &Settings::OnRateButtonPressed);
    kit::Bind(MakeIconButton(panel, "BtnLanguage", "txt-language", art::Globe(engine), -432,
                             palette::kBlue),
              screen, &Settings::OnSelectLanguageButtonPressed);
    kit::Bind(MakeIconButton(panel, "BtnControls", "txt-controls", art::Gamepad(engine), -524,
                             kTitlePurple),
              screen, &Settings::OnControlsButtonPressed);
    kit::Bind(MakeIconButton(panel, "BtnSupport", "txt-support", art::Envelope(engine), -616,
                             Color::Rgb(236, 150, 30)),
              screen, &Settings::OnSupportButtonPressed);
    // Comes last because it names the music switch, which has to exist by then.
    engine::FocusScope::Add(&root, {music});
}

}  // namespace

void RegisterSettingsTemplate(engine::Engine& engine) {
    // Hands over the builder only; the popup's objects are made when the builder is run on a root.
    engine.RegisterTemplate("Prefabs/UIScreens/Settings", BuildSettingsScreen);
}

}  // namespace content
