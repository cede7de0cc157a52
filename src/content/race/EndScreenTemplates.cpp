/*
 * Registers the builders for the pause, win, lost and replay-watching screens. Each builder is
 * handed a root object, adds the screen's own component to it, makes the widgets, and binds the
 * buttons to that component's handlers. The lost and win screens share BuildRunEnd, BuildRow and
 * BuildResultButtons, which works because an OrvWinRace can be passed as a GameOver. The win
 * screen also lays an alert over its panel, with its own clips and its own tap. A FocusScope on
 * the root is given buttons once they exist.
 */
#include "content/race/EndScreenTemplates.h"

#include <string>
#include <utility>

#include "ads/OrvCoinVideoReward.h"
#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"
#include "race/OrvWinRace.h"
#include "race/OrvWinUI.h"
#include "race/PausedScreen.h"
#include "race/WatchReplayScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/Popup.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Color kTitleRed = Color::Rgb(196, 52, 44);
constexpr Color kTitleGold = Color::Rgb(236, 160, 20);
constexpr Color kTitleBlue = Color::Rgb(40, 104, 200);
constexpr Color kAlertShade = Color::Rgb(6, 8, 20, 190);
constexpr Color kWatchPurple = Color::Rgb(118, 74, 190);
constexpr Color kWatchTag = Color::Rgb(14, 20, 38, 200);

// ---- the panel's contents

// How the run ended, on one line between the title and the first row.
engine::Text* BuildRunEnd(GameObject* panel) {
    return FitOneLine(kit::MakeOutlinedLabel(panel, "lblRunEnd", "", 24, {0.5f, 1}, {0, -113},
                                             {520, 32}, TextAnchor::MiddleCenter, palette::kGold),
                      16);
}

// A dark row with an icon, a caption (a language tag) and a gold number; without a caption the
// number takes the row. Returns the number's label, named valueName.
engine::Text* BuildRow(GameObject* panel, const std::string& name, const std::string& caption,
                       const engine::UiSprite& icon, float y, const std::string& valueName) {
    // The corner radius passed below, 31, is half the row's height, which gives the row round
    // ends; change the two together.
    constexpr Vec2 kRowSize{480, 62};
    engine::Image* back =
        kit::MakePanel(panel, name, {0.5f, 1}, {0, y}, kRowSize, palette::kRowBack, 31);
    back->raycastTarget = false;
    GameObject* row = back->gameObject();
    kit::MakeIcon(row, "Icon", icon, {0, 0.5f}, {38, 0}, {42, 42});
    // Without a caption the number starts 80 units in (240 + 30 - 190), just past the icon, which
    // ends at 59. The win screen's bonus row uses this form.
    if (caption.empty())
        return kit::MakeOutlinedLabel(row, valueName, "", 34, {0.5f, 0.5f}, {30, 0}, {380, 54},
                                      TextAnchor::MiddleLeft, palette::kGold);
    kit::Localize(kit::MakeLabel(row, "Caption", "", 28, {0, 0.5f}, {160, 0}, {190, 50},
                                 TextAnchor::MiddleLeft, palette::kCaption),
                  caption);
    // Measured from the right edge and set to the right, so the number's box ends 15 units from
    // that edge (130 - 115).
    return kit::MakeOutlinedLabel(row, valueName, "", 34, {1, 0.5f}, {-130, 0}, {230, 54},
                                  TextAnchor::MiddleRight, palette::kGold);
}

// Three buttons share the row: a long word is set smaller on one line, never broken in two.
void OneLineCaption(engine::Button* button, float width) {
    // The word and its shadow are separate labels, so both get the same change, or the shadow
    // could break differently from the word. A part that is not found is skipped.
    for (const char* part : {"Caption", "CaptionShadow"}) {
        GameObject* label = button->gameObject()->Find(part);
        if (!label) continue;
        label->GetComponent<engine::Text>()->horizontalOverflow =
            engine::Text::HorizontalOverflow::Overflow;
        label->GetComponent<engine::RectTransform>()->sizeDelta.x = width;
    }
}

// Replay, watch and home in a row; returns the replay button, the screen's main action.
engine::Button* BuildResultButtons(GameObject* panel, GameOver* screen) {
    // Three buttons of 176 at a pitch of 190 leave 14 units between them and take 556 of the
    // 600-wide panel.
    constexpr Vec2 kSize{176, 84};
    constexpr float kCaptionWidth = kSize.x - 16;
    engine::Button* replay = kit::MakeButton(panel, "BtnReplay", "txt-replay", {0.5f, 0},
                                             {-190, 72}, kSize, palette::kGreen);
    kit::Bind(replay, screen, &GameOver::OnReplayButtonPressed);
    engine::Button* watch = kit::MakeButton(panel, "BtnWatchReplay", "txt-watch-replay", {0.5f, 0},
                                            {0, 72}, kSize, kWatchPurple);
    kit::Bind(watch, screen, &GameOver::OnWatchReplayButtonPressed);
    screen->btWatchReplay = watch->gameObject();
    engine::Button* home =
        kit::MakeButton(panel, "BtnHome", "txt-home", {0.5f, 0}, {190, 72}, kSize, palette::kBlue);
    kit::Bind(home, screen, &GameOver::OnBackHomeButtonPressed);
    for (engine::Button* button : {replay, watch, home}) OneLineCaption(button, kCaptionWidth);
    return replay;
}

// ---- the screens

void BuildGameOverScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    // The panel is 80 units taller than the win panel to make room for the video button. That
    // button reaches 166 + 32 = 198 above the bottom, and the best row ends at 520 - 265 = 255; in
    // a 440-high panel the row would end at 175 and the two would overlap.
    GameObject* panel = kit::MakePopup(root, {600, 520});
    auto* screen = root.AddComponent<GameOver>();
    kit::MakePopupTitle(panel, "txt-game-over", kTitleRed, 420);
    screen->txtRunEnd = BuildRunEnd(panel);
    screen->txtScore =
        BuildRow(panel, "RowScore", "txt-distance", hud::TargetFlag(engine), -160, "txtScore");
    screen->txtBestScore =
        BuildRow(panel, "RowBest", "txt-best", hud::Star(engine), -234, "txtBestScore");
    engine::FocusScope::Add(&root, {BuildResultButtons(panel, screen)});
    // Coins for a video, above the result buttons, while a rewarded video is ready.
    engine::Button* video = kit::MakeButton(panel, "BtnVideoCoins", "txt-video-coins", {0.5f, 0},
                                            {0, 166}, {400, 64}, palette::kGold);
    // The reward component is on the panel and holds the button's object, so hiding the button
    // leaves the component's own object active.
    auto* videoReward = panel->AddComponent<OrvCoinVideoReward>();
    videoReward->btVideoPack = video->gameObject();
    kit::Bind(video, videoReward, &OrvCoinVideoReward::OnPlayVideo);
    // The lost screen's close button: the stack keeps "GameOver" open whatever it is asked.
    kit::Bind(kit::MakeCloseButton(panel, "BtnClose", {1, 1}, {-40, -40}, 60), screen,
              &GameOver::OnHomeButtonPressed);
}

// The win alert: stars over a gold ribbon and a note, over the whole screen until tapped.
// Returns its tap, which a controller's A or Enter presses too (with no ring: it is the screen).
engine::Button* BuildWinAlert(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* alert = engine.CreateObject("WinAlert", &root);
    kit::Stretch(alert);
    // A deeper shade over the panel while the alert is up; it also takes the tap.
    auto* catcher = alert->AddComponent<engine::Image>();
    catcher->color = kAlertShade;
    auto* tap = alert->AddComponent<engine::Button>();
    tap->targetGraphic = catcher;

    // Under the panel's title, which stays in sight: stars, ribbon and the hint stack below it.
    GameObject* stars = kit::MakeRect(alert, "Stars", {0.5f, 0.5f}, {0, 52}, {360, 110});
    // The group lets the clips fade the stars as one, and with raycasts off a tap on them goes
    // through to the catcher behind. The ribbon and the hint get the same.
    stars->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    for (float x : {-110.0f, 0.0f, 110.0f}) {
        // The middle star is larger and sits 16 units higher than its neighbours (8 against -8),
        // so the three form an arc.
        const float side = x == 0 ? 104.0f : 78.0f;
        auto* star = kit::MakeIcon(stars, "Star", hud::Star(engine), {0.5f, 0.5f},
                                   {x, x == 0 ? 8.0f : -8.0f}, {side, side});
        star->GetComponent<engine::Image>()->color = palette::kGold;
    }
    GameObject* ribbon = kit::MakeRect(alert, "Ribbon", {0.5f, 0.5f}, {0, -90}, {700, 150});
    ribbon->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    kit::MakePanel(ribbon, "Edge", {0.5f, 0.5f}, {0, 0}, {700, 150}, palette::kPanelEdge, 40);
    kit::MakePanel(ribbon, "Face", {0.5f, 0.5f}, {0, 0}, {686, 136}, kTitleGold, 34);
    kit::Localize(
        kit::MakeOutlinedLabel(ribbon, "lblWin", "", 66, {0.5f, 0.5f}, {0, 2}, {660, 120}),
        "txt-stage-clear");
    GameObject* hint = kit::MakeRect(alert, "Hint", {0.5f, 0.5f}, {0, -200}, {520, 44});
    hint->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    kit::Localize(
        kit::MakeOutlinedLabel(hint, "lblTapHint", "", 28, {0.5f, 0.5f}, {0, 0}, {520, 44}),
        "txt-tap-to-continue");

    auto* clips = alert->AddComponent<engine::ClipPlayer>();
    // Unscaled time keeps the alert moving while the game's clock is slowed or stopped.
    clips->useUnscaledTime = true;
    AnimationClip in("WinAlert_In");
    // The ribbon comes first: from a fifth of its size it overshoots to 1.15 at 0.3 s and settles
    // at 1 by 0.45 s.
    in.Scale(0, {0.2f, 0.2f, 1}, "Ribbon")
        .Scale(0.3f, {1.15f, 1.15f, 1}, "Ribbon")
        .Scale(0.45f, {1, 1, 1}, "Ribbon");
    in.Alpha(0, 0, "Ribbon").Alpha(0.2f, 1, "Ribbon");
    // Two equal keys at 0 and 0.25 s hold the stars at no size while the ribbon opens; then they
    // grow past full size and settle by 0.6 s.
    in.Scale(0, {0, 0, 1}, "Stars")
        .Scale(0.25f, {0, 0, 1}, "Stars")
        .Scale(0.45f, {1.2f, 1.2f, 1}, "Stars");
    // The out clip leaves the stars' alpha at 0, so the in clip sets it back to 1 at its start.
    in.Scale(0.6f, {1, 1, 1}, "Stars").Alpha(0, 1, "Stars");
    in.Alpha(0, 0, "Hint").Alpha(0.4f, 0, "Hint").Alpha(0.6f, 1, "Hint");
    // With no part named, these keys act on the alert itself, whose picture is the shade. The fade
    // ends at the shade's own alpha, about 0.75 (190 of 255), because ending at 1 would hide the
    // panel behind it.
    in.Alpha(0, 0).Alpha(0.2f, kAlertShade.a);
    AnimationClip out("WinAlert_Out");
    out.Scale(0, {1, 1, 1}, "Ribbon").Scale(0.3f, {0.5f, 0.5f, 1}, "Ribbon");
    // Ribbon, stars and hint vanish together over 0.3 s, in step with the shade on the next line.
    for (const char* part : {"Ribbon", "Stars", "Hint"}) out.Alpha(0, 1, part).Alpha(0.3f, 0, part);
    out.Alpha(0, kAlertShade.a).Alpha(0.3f, 0);
    clips->AddClip(std::move(in));
    clips->AddClip(std::move(out));

    auto* winUi = alert->AddComponent<OrvWinUI>();
    winUi->animation = clips;
    winUi->btTap = tap;
    tap->onClick.AddListener(winUi, [winUi, ribbon] { winUi->DoTap(ribbon); });
    tap->showFocusRing = false;
    return tap;
}

void BuildWinScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, {600, 440});
    auto* screen = root.AddComponent<OrvWinRace>();
    kit::MakePopupTitle(panel, "txt-you-win", kTitleGold, 420);
    screen->txtRunEnd = BuildRunEnd(panel);
    screen->txtScore = BuildRow(panel, "RowBonus", "", hud::CoinIcon(engine), -160, "txtScore");
    screen->txtBestScore =
        BuildRow(panel, "RowBest", "txt-best", hud::Star(engine), -234, "txtBestScore");
    engine::Button* replay = BuildResultButtons(panel, screen);
    // The alert is built here, after the panel, so it is the later child of the root and lies over
    // it. Its tap stands before the replay button in the list because it is the first thing to
    // press while the alert is up.
    engine::FocusScope::Add(&root, {BuildWinAlert(root), replay});
}

void BuildPausedScreen(GameObject& root) {
    GameObject* panel = kit::MakePopup(root, {480, 470});
    auto* screen = root.AddComponent<PausedScreen>();
    kit::MakePopupTitle(panel, "txt-paused", kTitleBlue, 380);
    // One entry per button keeps its tag, colour and handler side by side. A handler has to be a
    // PausedScreen method that takes a GameObject pointer.
    struct Choice {
        const char* name;
        const char* tag;
        Color color;
        void (PausedScreen::*handler)(GameObject*);
    };
    const Choice choices[] = {
        {"BtnResume", "txt-resume", palette::kGreen, &PausedScreen::OnCloseButtonPressed},
        {"BtnRestart", "txt-restart", palette::kBlue, &PausedScreen::OnResetButtonPressed},
        {"BtnHome", "txt-home", palette::kRed, &PausedScreen::OnBackHomeButtonPressed},
    };
    // The centres fall at -172, -270 and -368, which leaves 18 units between the 80-high buttons.
    // A fourth choice would need a panel about 98 units taller.
    float y = -172;
    auto* scope = root.AddComponent<engine::FocusScope>();
    for (const Choice& c : choices) {
        engine::Button* button =
            kit::MakeButton(panel, c.name, c.tag, {0.5f, 1}, {0, y}, {300, 80}, c.color);
        kit::Bind(button, screen, c.handler);
        // The order of the table matters: the first button made fills the empty list, and later
        // ones find it taken.
        if (scope->firstFocus.empty()) scope->firstFocus.emplace_back(button);  // RESUME
        y -= 98;
    }
}

// Over a run being watched: a touch catcher that leaves the race in view, a tag under the
// distance bar, and a close button where the race has its pause button.
void BuildWatchReplayScreen(GameObject& root) {
    // No popup is made here, so the root itself is stretched over the screen before it gets the
    // catcher.
    kit::Stretch(&root);
    auto* catcher = root.AddComponent<engine::Image>();
    // Alpha 0 shows nothing, but the image is still a raycast target, so it takes the touches that
    // miss the close button.
    catcher->color = Color{0, 0, 0, 0};
    auto* screen = root.AddComponent<WatchReplayScreen>();
    // The tag spans 118 to 174 units from the top, 15 below the lower edge of the race display's
    // distance bar at 103.
    engine::Image* tag =
        kit::MakePanel(&root, "WatchTag", {0.5f, 1}, {0, -146}, {420, 56}, kWatchTag, 28);
    tag->raycastTarget = false;
    kit::Localize(kit::MakeOutlinedLabel(tag->gameObject(), "lblWatching", "", 30, {0.5f, 0.5f},
                                         {0, 0}, {396, 50}),
                  "txt-watching-replay");
    // Anchor, offset and size repeat those of BtnPause in GameManagerTemplate.cpp, so the two have
    // to be moved together.
    engine::Button* close = kit::MakeCloseButton(&root, "BtnCloseReplay", {1, 1}, {-58, -52}, 76);
    kit::Bind(close, screen, &WatchReplayScreen::OnCloseButtonPressed);
    engine::FocusScope::Add(&root, {close});
}

}  // namespace

// The paths are the keys the screens are asked for by, so a path changed here has to change at its
// users too.
void RegisterEndScreenTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Paused", BuildPausedScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/Win", BuildWinScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/GameOver", BuildGameOverScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/WatchReplay", BuildWatchReplayScreen);
}

}  // namespace content
