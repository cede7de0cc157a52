/*
 * Holds one builder for each template of the settings corner and hands them to the engine by name.
 * A builder receives an empty root, adds the screen's component to it, lays out a panel and binds
 * the buttons to that component's methods. The small helpers above the builders make the pieces
 * that repeat: pictures, wide buttons and round switches. What a press does, and the text or
 * sprite shown afterwards, is left to the screen components, which get pointers to the parts they
 * need here.
 */
#include "content/SettingsScreens.h"

#include <string>

#include "content/SettingsArt.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/Popup.h"
#include "screens/localization/LanguageButton.h"
#include "screens/localization/LocalizedText.h"
#include "screens/localization/SelectLanguage.h"
#include "screens/settings/GhostButton.h"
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
// Over every other canvas of a scene, ads and fades included.
constexpr int kDialogOrder = 20000;

// A picture in the middle of parent.
engine::Image* MakePicture(GameObject* parent, const std::string& name,
                           const engine::UiSprite& sprite, Vec2 anchor, Vec2 position, Vec2 size,
                           Color color = {1, 1, 1, 1}) {
    auto* image =
        kit::MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures take no touches, so a tap on an icon goes to the button it lies on.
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
    // The width and height are used again below to size the caption, so a change here carries over
    // to it.
    constexpr Vec2 kSize{400, 78};
    engine::Button* button = kit::MakeButton(panel, name, tag, {0.5f, 1}, {0, y}, kSize, color);
    GameObject* object = button->gameObject();
    MakePicture(object, "Icon", icon, {0, 0.5f}, {44, 0}, {46, 46});
    // The caption keeps clear of the picture.
    for (const char* part : {"Caption", "CaptionShadow"}) {
        // The caption and its shadow are separate objects found by name, and one that is not there
        // is skipped. Both need the same size, here 300 by 70, or their lines would break at
        // different places.
        if (GameObject* label = object->Find(part)) {
            auto* rect = label->GetComponent<engine::RectTransform>();
            rect->sizeDelta = {kSize.x - 100, kSize.y - 8};
            // The shadow keeps its step of two units right and two down: the caption goes to (30,
            // 0) and the shadow to (32, -2).
            rect->SetAnchoredPosition({std::string(part) == "Caption" ? 30.0f : 32.0f,
                                       std::string(part) == "Caption" ? 0.0f : -2.0f});
        }
    }
    return button;
}

// A round switch with its icon and a caption under it.
engine::Button* MakeSwitch(GameObject* panel, const std::string& name, const std::string& tag,
                           float x, engine::Image*& icon) {
    // The button itself gets no caption, because the text stands under it as a child of the panel.
    engine::Button* button =
        kit::MakeButton(panel, name, "", {0.5f, 1}, {x, -180}, {112, 112}, kSwitchBlue);
    // The picture starts without a sprite and is handed back through icon; the caller gives it to
    // the switch component together with the on and off sprites.
    icon = MakePicture(button->gameObject(), "Icon", {}, {0.5f, 0.5f}, {0, 0}, {70, 70});
    // The label's name swaps the three-letter prefix, so "BtnMusic" gives "lblMusic". A name
    // shorter than three characters would make substr throw. At 156 units wide, captions of
    // switches placed 166 apart keep 10 units between them.
    kit::Localize(kit::MakeLabel(panel, "lbl" + name.substr(3), "", 26, {0.5f, 1}, {x, -262},
                                 {156, 40}, TextAnchor::MiddleCenter, palette::kCaption),
                  tag);
    return button;
}

void BuildSettingsScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, {560, 692});
    // The component sits on the root and is the target of the close button and the four wide
    // buttons; the three switches answer to components of their own.
    auto* screen = root.AddComponent<Settings>();
    kit::MakePopupTitle(panel, "txt-settings", kTitleGreen, 400);
    kit::Bind(MakeCloseButton(panel, "BtnCloseSettings"), screen, &Settings::OnCloseButtonPressed);

    engine::Image* musicIcon = nullptr;
    engine::Button* music = MakeSwitch(panel, "BtnMusic", "txt-music", -166, musicIcon);
    // The switch component lives on the button's own object and is handed the button, the icon and
    // both sprites. The sound and ghost switches below follow the same pattern, so a new field or
    // step here likely belongs in all three.
    auto* musicSwitch = music->gameObject()->AddComponent<MusicButton>();
    musicSwitch->btnMusic = music;
    musicSwitch->btnMusicImage = musicIcon;
    musicSwitch->musicOnSprite = art::MusicNote(engine, true);
    musicSwitch->musicOffSprite = art::MusicNote(engine, false);
    kit::Bind(music, musicSwitch, &MusicButton::DoMusicPress);

    engine::Image* soundIcon = nullptr;
    engine::Button* sound = MakeSwitch(panel, "BtnSound", "txt-sound", 0, soundIcon);
    auto* soundSwitch = sound->gameObject()->AddComponent<SoundButton>();
    soundSwitch->btnSound = sound;
    soundSwitch->btnSoundImage = soundIcon;
    soundSwitch->soundOnSprite = art::Speaker(engine, true);
    soundSwitch->soundOffSprite = art::Speaker(engine, false);
    // The method has the same name as the one in MusicButton, but it is SoundButton's own and is
    // bound to soundSwitch, so pressing it leaves the music switch alone.
    kit::Bind(sound, soundSwitch, &SoundButton::DoMusicPress);

    engine::Image* ghostIcon = nullptr;
    engine::Button* ghost = MakeSwitch(panel, "BtnGhost", "txt-ghost", 166, ghostIcon);
    auto* ghostSwitch = ghost->gameObject()->AddComponent<GhostButton>();
    ghostSwitch->btnGhost = ghost;
    ghostSwitch->btnGhostImage = ghostIcon;
    ghostSwitch->ghostOnSprite = art::GhostCar(engine, true);
    ghostSwitch->ghostOffSprite = art::GhostCar(engine, false);
    kit::Bind(ghost, ghostSwitch, &GhostButton::DoGhostPress);

    // The four wide buttons step down by 92 units, from -340 to -616. With a height of 78 that
    // leaves 14 units between them; a fifth row would need a taller panel.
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
    engine::FocusScope::Add(&root, {music});
}

// No language buttons are made here. The builder only prepares an empty grid and passes the
// content, the scroll view and the grid to SelectLanguage, which has all it needs to fill and move
// the list.
void BuildSelectLanguageScreen(GameObject& root) {
    GameObject* panel = kit::MakePopup(root, {640, 620});
    auto* screen = root.AddComponent<SelectLanguage>();
    kit::MakePopupTitle(panel, "txt-select-language", kTitlePurple, 480);
    kit::Bind(MakeCloseButton(panel, "BtnCloseLanguage"), screen,
              &SelectLanguage::OnCloseButtonPressed);

    // The scroll view under the title: a clipped viewport and the content the grid fills.
    GameObject* view = kit::MakeRect(panel, "LanguageScroll", {0.5f, 1}, {0, -366}, {580, 460});
    view->AddComponent<engine::RectMask2D>();
    auto* hit = view->AddComponent<engine::Image>();
    hit->color = Color{0, 0, 0, 0};  // drags anywhere in the view scroll it
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = root.engine().CreateObject("Content", view);
    auto* contentRect = engine::RectTransform::Of(content);
    // The anchors span the viewport's width along its top edge, and with the pivot also at the top
    // the content grows downwards as rows are added. A zero sizeDelta makes it exactly as wide as
    // the view, and position zero shows the first row.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    contentRect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Two columns take 270 + 20 + 270 = 560 of the view's 580 units. The eleven languages of
    // OfferedLanguages make six rows, 10 + 6 * 96 + 5 * 18 = 676 units high, which is more than
    // the view's 460, so the list has to scroll.
    grid->cellSize = {270, 96};
    grid->spacing = {20, 18};
    grid->padding.top = 10;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The scroll view and the screen must share this rect, so that the buttons added to it are the
    // ones that move.
    scroll->content = contentRect;
    screen->langaugeSelectionContent = contentRect;
    screen->scroll = scroll;
    screen->grid = grid;
    root.AddComponent<engine::FocusScope>();  // the current language takes the focus first
}

void BuildLanguageButton(GameObject& root) {
    engine::Engine& engine = root.engine();
    auto* rect = engine::RectTransform::Of(&root);
    // The same size as the grid's cell in BuildSelectLanguageScreen; change the two together, as
    // the name and check mark are placed for this width.
    rect->sizeDelta = {270, 96};
    auto* back = kit::RoundedFill(root.AddComponent<engine::Image>(), 24);
    back->color = palette::kRowBack;
    auto* button = root.AddComponent<engine::Button>();
    button->targetGraphic = back;
    auto* details = root.AddComponent<LanguageButton>();
    // The text stays empty until LanguageButton's data is known. The label is moved 22 units to
    // the left to leave room for the check mark at the right edge.
    engine::Text* name =
        kit::MakeLabel(&root, "txtLanguageName", "", 32, {0.5f, 0.5f}, {-22, 0}, {200, 70});
    name->gameObject()->AddComponent<UntranslatedText>();  // a language's own name
    details->txtLanguageName = name;
    details->checkMarkImage =
        MakePicture(&root, "CheckMark", art::CheckMark(engine), {1, 0.5f}, {-34, 0}, {44, 44});
}

// The backdrop is created before the panel so that the panel is drawn over it. Message and button
// text start empty, and MessageDialog gets pointers to both labels to fill them for each use.
void BuildMessageDialog(GameObject& root) {
    kit::Stretch(&root);
    kit::AddCanvas(root, kDialogOrder);  // over every other canvas
    kit::MakeBackdrop(&root);            // takes every touch behind the dialog
    auto* dialog = root.AddComponent<MessageDialog>();
    GameObject* panel = kit::MakeRimmedPanel(&root, "Panel", {620, 330})->gameObject();
    dialog->txtMessage =
        kit::MakeLabel(panel, "lblMessage", "", 30, {0.5f, 1}, {0, -100}, {540, 150});
    engine::Button* ok =
        kit::MakeButton(panel, "BtnDialogOk", "", {0.5f, 0}, {0, 70}, {240, 84}, palette::kGreen);
    // The caption is made by hand instead of through MakeButton, because the dialog needs the
    // label itself to set its text.
    dialog->txtButton =
        kit::MakeLabel(ok->gameObject(), "Caption", "", 36, {0.5f, 0.5f}, {0, 0}, {220, 76});
    dialog->btnClose = ok;
    engine::FocusScope::Add(&root, {ok});
}

}  // namespace

// The builders are local to this file, so these names are the only way to reach them; register
// before a screen is opened by name. The dialog's name comes from MessageDialog itself, so both
// sides use the same constant.
void RegisterSettingsTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Settings", BuildSettingsScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/SelectLanguage", BuildSelectLanguageScreen);
    engine.RegisterTemplate("Prefabs/UI/LanguageButton", BuildLanguageButton);
    engine.RegisterTemplate(MessageDialog::kTemplate, BuildMessageDialog);
}

}  // namespace content
