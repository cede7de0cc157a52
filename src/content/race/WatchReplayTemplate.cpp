#include "content/race/WatchReplayTemplate.h"

#include <string>

#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "race/WatchReplayScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kWatchTag = Color::Rgb(14, 20, 38, 200);

constexpr Color kFastForward = Color::Rgb(48, 132, 236);
constexpr Color kSave = Color::Rgb(72, 176, 72);
constexpr Color kControls = Color::Rgb(14, 20, 38, 245);
constexpr Vec2 kNoteSize{860, 92};

// A dark plate over a corner of the race's controls, so the watch's own stand clear of the
// pedals and the nitro beneath.
GameObject* ControlPlate(GameObject& root, const std::string& name, Vec2 anchor, Vec2 position,
                         Vec2 size) {
    engine::Image* plate = kit::MakePanel(&root, name, anchor, position, size, kControls, 30);
    plate->raycastTarget = false;
    return plate->gameObject();
}

// Over the gas pedal and the nitro: held, it plays the run faster; its speed shows beside it.
engine::Button* BuildFastForward(GameObject& root, WatchReplayScreen& screen) {
    GameObject* plate = ControlPlate(root, "FastForwardPlate", {1, 0}, {-200, 112}, {384, 208});
    engine::Button* button = kit::MakeButton(plate, "BtnFastForward", "", {0.5f, 0.5f}, {-62, 14},
                                             {220, 124}, kFastForward);
    kit::MakeIcon(button->gameObject(), "Arrows", hud::FastForward(root.engine()), {0.5f, 0.5f},
                  {0, 6}, {96, 60});
    button->onPress.AddListener(&screen, [s = &screen] { s->OnFastForward(true); });
    button->onRelease.AddListener(&screen, [s = &screen] { s->OnFastForward(false); });
    screen.lblWatchSpeed =
        kit::MakeOutlinedLabel(plate, "lblWatchSpeed", "", 44, {0.5f, 0.5f}, {122, 14}, {120, 70},
                               engine::TextAnchor::MiddleCenter, kit::palette::kGold);
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(plate, "lblHoldFast", "", 22, {0.5f, 0.5f},
                                                    {0, -78}, {360, 32}),
                             "txt-replay-hold"),
               12);
    return button;
}

// Over the brake pedal: keeps a copy of the run for sharing; the note over the bottom says
// where it went.
engine::Button* BuildSave(GameObject& root, WatchReplayScreen& screen) {
    GameObject* plate = ControlPlate(root, "SavePlate", {0, 0}, {166, 112}, {300, 208});
    engine::Button* button = kit::MakeButton(plate, "BtnSaveReplay", "txt-replay-save",
                                             {0.5f, 0.5f}, {0, 0}, {256, 124}, kSave);
    kit::Bind(button, &screen, &WatchReplayScreen::OnSaveButtonPressed);
    engine::Image* note =
        kit::MakePanel(&root, "SavedNote", {0.5f, 0}, {0, 262}, kNoteSize, kWatchTag, 22);
    note->raycastTarget = false;
    screen.lblSaved = kit::MakeOutlinedLabel(note->gameObject(), "lblSaved", "", 22, {0.5f, 0.5f},
                                             {0, 0}, kNoteSize - Vec2{28, 8});
    note->gameObject()->SetActive(false);
    return button;
}

// Over a run being watched: a touch catcher that leaves the race in view, a tag under the
// distance bar, and a close button where the race has its pause button.
void BuildWatchReplayScreen(GameObject& root) {
    kit::Stretch(&root);
    auto* catcher = root.AddComponent<engine::Image>();
    catcher->color = Color{0, 0, 0, 0};
    auto* screen = root.AddComponent<WatchReplayScreen>();
    engine::Image* tag =
        kit::MakePanel(&root, "WatchTag", {0.5f, 1}, {0, -146}, {420, 56}, kWatchTag, 28);
    tag->raycastTarget = false;
    kit::Localize(kit::MakeOutlinedLabel(tag->gameObject(), "lblWatching", "", 30, {0.5f, 0.5f},
                                         {0, 0}, {396, 50}),
                  "txt-watching-replay");
    engine::Button* close = kit::MakeCloseButton(&root, "BtnCloseReplay", {1, 1}, {-58, -52}, 76);
    kit::Bind(close, screen, &WatchReplayScreen::OnCloseButtonPressed);
    engine::Button* fast = BuildFastForward(root, *screen);
    engine::Button* save = BuildSave(root, *screen);
    engine::FocusScope::Add(&root, {close, fast, save});
}

}  // namespace

void RegisterWatchReplayTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/WatchReplay", BuildWatchReplayScreen);
}

}  // namespace content
