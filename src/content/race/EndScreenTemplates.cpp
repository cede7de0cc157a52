#include "content/race/EndScreenTemplates.h"

#include <string>
#include <utility>

#include "ads/OrvCoinVideoReward.h"
#include "content/UiKit.h"
#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorStateMachine.h"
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
#include "screens/animations/PopupAnimation.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Color kRowBack = Color::Rgb(14, 20, 38, 230);
constexpr Color kCaption = Color::Rgb(200, 214, 240);
constexpr Color kTitleRed = Color::Rgb(196, 52, 44);
constexpr Color kTitleGold = Color::Rgb(236, 160, 20);
constexpr Color kTitleBlue = Color::Rgb(40, 104, 200);
constexpr Color kAlertShade = Color::Rgb(6, 8, 20, 190);
constexpr Color kWatchPurple = Color::Rgb(118, 74, 190);
constexpr Color kWatchTag = Color::Rgb(14, 20, 38, 200);
// The popup closes within the 0.2 s the stack leaves it before it is destroyed.
constexpr float kCloseSeconds = 0.18f;

// ---- the popup's animations: a panel that pops in and shrinks away, a backdrop that fades

AnimationClip Pose(float scale, float alpha) {
    AnimationClip clip;
    clip.Scale(0, {scale, scale, 1}).Alpha(0, alpha);
    return clip;
}

AnimationClip PanelOpen() {
    AnimationClip clip;
    clip.Scale(0, {0.4f, 0.4f, 1}).Scale(0.18f, {1.08f, 1.08f, 1}).Scale(0.3f, {1, 1, 1});
    clip.Alpha(0, 0).Alpha(0.12f, 1);
    return clip;
}

AnimationClip PanelClose() {
    AnimationClip clip;
    clip.Scale(0, {1, 1, 1}).Scale(kCloseSeconds, {0.6f, 0.6f, 1});
    clip.Alpha(0, 1).Alpha(kCloseSeconds, 0);
    return clip;
}

AnimationClip Fade(float from, float to, float seconds) {
    AnimationClip clip;
    clip.Alpha(0, from).Alpha(seconds, to);
    return clip;
}

// Hidden until the trigger `in`, then in, shown, and out again on the trigger `out`; on real
// time, since the screens open over a stopped race.
engine::AnimatorStateMachine* AddPopupStates(GameObject* object, const std::string& in,
                                             AnimationClip inClip, const std::string& out,
                                             AnimationClip outClip, AnimationClip hidden) {
    auto* machine = object->AddComponent<engine::AnimatorStateMachine>();
    machine->useUnscaledTime = true;
    machine->AddState("Hidden", std::move(hidden));
    machine->AddState(in, std::move(inClip));
    machine->AddState("Shown", Pose(1, 1));
    machine->AddState(out, std::move(outClip));
    machine->defaultState = "Hidden";
    machine->AddTransition("", in, in);
    machine->AddTransition("", out, out);
    machine->AddExitTransition(in, "Shown");
    return machine;
}

// A dark backdrop that takes every touch behind the popup; its group carries the fades, so
// the shade keeps its own depth.
GameObject* BuildBlackLay(GameObject& root) {
    GameObject* lay = root.engine().CreateObject("BlackLay", &root);
    kit::Stretch(lay);
    lay->AddComponent<engine::CanvasGroup>();
    kit::MakeBackdrop(lay);
    AddPopupStates(lay, "FadeIn", Fade(0, 1, 0.2f), "FadeOut", Fade(1, 0, kCloseSeconds),
                   Pose(1, 0));
    return lay;
}

// The panel: a gold rim round the display's dark blue, with a faint sheen along the top.
GameObject* BuildPanel(GameObject& root, Vec2 size) {
    GameObject* panel =
        kit::MakePanel(&root, "Panel", {0.5f, 0.5f}, {0, 0}, size, palette::kPanelEdge, 36)
            ->gameObject();
    kit::MakePanel(panel, "Face", {0.5f, 0.5f}, {0, 0}, size - Vec2{12, 12},
                   palette::kPanel.WithAlpha(1), 31)
        ->raycastTarget = false;
    kit::MakePanel(panel, "Sheen", {0.5f, 1}, {0, -34}, {size.x - 48, 40}, Color{1, 1, 1, 0.06f},
                   20)
        ->raycastTarget = false;
    panel->AddComponent<engine::CanvasGroup>();
    AddPopupStates(panel, "Open", PanelOpen(), "Close", PanelClose(), Pose(0.4f, 0));
    return panel;
}

// A full-screen popup with its backdrop and panel; returns the panel.
GameObject* BuildPopup(GameObject& root, Vec2 panelSize) {
    kit::Stretch(&root);
    GameObject* lay = BuildBlackLay(root);
    GameObject* panel = BuildPanel(root, panelSize);
    auto* popup = root.AddComponent<PopupAnimation>();
    popup->BlackLayImage = lay;
    popup->WindowContent = panel;
    return panel;
}

// ---- the panel's contents

// How the run ended, on one line between the title and the first row.
engine::Text* BuildRunEnd(GameObject* panel) {
    return FitOneLine(hud::MakeOutlinedLabel(panel, "lblRunEnd", "", 24, {0.5f, 1}, {0, -113},
                                             {520, 32}, TextAnchor::MiddleCenter, palette::kGold),
                      16);
}

void BuildTitle(GameObject* panel, const std::string& tag, Color ribbon, float width) {
    GameObject* bar =
        kit::MakePanel(panel, "TitleBar", {0.5f, 1}, {0, -58}, {width, 78}, ribbon, 39)
            ->gameObject();
    bar->GetComponent<engine::Image>()->raycastTarget = false;
    kit::Localize(
        hud::MakeOutlinedLabel(bar, "lblTitle", "", 48, {0.5f, 0.5f}, {0, 2}, {width - 20, 70}),
        tag);
}

// A dark row with an icon, a caption (a language tag) and a gold number; without a caption the
// number takes the row. Returns the number's label, named valueName.
engine::Text* BuildRow(GameObject* panel, const std::string& name, const std::string& caption,
                       const engine::UiSprite& icon, float y, const std::string& valueName) {
    constexpr Vec2 kRowSize{480, 62};
    engine::Image* back = kit::MakePanel(panel, name, {0.5f, 1}, {0, y}, kRowSize, kRowBack, 31);
    back->raycastTarget = false;
    GameObject* row = back->gameObject();
    hud::MakeIcon(row, "Icon", icon, {0, 0.5f}, {38, 0}, {42, 42});
    if (caption.empty())
        return hud::MakeOutlinedLabel(row, valueName, "", 34, {0.5f, 0.5f}, {30, 0}, {380, 54},
                                      TextAnchor::MiddleLeft, palette::kGold);
    kit::Localize(kit::MakeLabel(row, "Caption", "", 28, {0, 0.5f}, {160, 0}, {190, 50},
                                 TextAnchor::MiddleLeft, kCaption),
                  caption);
    return hud::MakeOutlinedLabel(row, valueName, "", 34, {1, 0.5f}, {-130, 0}, {230, 54},
                                  TextAnchor::MiddleRight, palette::kGold);
}

template <class Screen>
void Bind(engine::Button* button, Screen* screen, void (Screen::*handler)(GameObject*)) {
    GameObject* object = button->gameObject();
    button->onClick.AddListener(screen, [screen, object, handler] { (screen->*handler)(object); });
}

// Three buttons share the row: a long word is set smaller on one line, never broken in two.
void OneLineCaption(engine::Button* button, float width) {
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
    constexpr Vec2 kSize{176, 84};
    constexpr float kCaptionWidth = kSize.x - 16;
    engine::Button* replay = kit::MakeButton(panel, "BtnReplay", "txt-replay", {0.5f, 0},
                                             {-190, 72}, kSize, palette::kGreen);
    Bind(replay, screen, &GameOver::OnReplayButtonPressed);
    engine::Button* watch = kit::MakeButton(panel, "BtnWatchReplay", "txt-watch-replay", {0.5f, 0},
                                            {0, 72}, kSize, kWatchPurple);
    Bind(watch, screen, &GameOver::OnWatchReplayButtonPressed);
    screen->btWatchReplay = watch->gameObject();
    engine::Button* home =
        kit::MakeButton(panel, "BtnHome", "txt-home", {0.5f, 0}, {190, 72}, kSize, palette::kBlue);
    Bind(home, screen, &GameOver::OnBackHomeButtonPressed);
    for (engine::Button* button : {replay, watch, home}) OneLineCaption(button, kCaptionWidth);
    return replay;
}

// ---- the screens

void BuildGameOverScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = BuildPopup(root, {600, 520});
    auto* screen = root.AddComponent<GameOver>();
    BuildTitle(panel, "txt-game-over", kTitleRed, 420);
    screen->txtRunEnd = BuildRunEnd(panel);
    screen->txtScore =
        BuildRow(panel, "RowScore", "txt-distance", hud::TargetFlag(engine), -160, "txtScore");
    screen->txtBestScore =
        BuildRow(panel, "RowBest", "txt-best", hud::Star(engine), -234, "txtBestScore");
    engine::FocusScope::Add(&root, {BuildResultButtons(panel, screen)});
    // Coins for a video, above the result buttons, while a rewarded video is ready.
    engine::Button* video = kit::MakeButton(panel, "BtnVideoCoins", "txt-video-coins", {0.5f, 0},
                                            {0, 166}, {400, 64}, palette::kGold);
    auto* videoReward = panel->AddComponent<OrvCoinVideoReward>();
    videoReward->btVideoPack = video->gameObject();
    Bind(video, videoReward, &OrvCoinVideoReward::OnPlayVideo);
    // The lost screen's close button: the stack keeps "GameOver" open whatever it is asked.
    Bind(kit::MakeCloseButton(panel, "BtnClose", {1, 1}, {-40, -40}, 60), screen,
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
    stars->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    for (float x : {-110.0f, 0.0f, 110.0f}) {
        const float side = x == 0 ? 104.0f : 78.0f;
        auto* star = hud::MakeIcon(stars, "Star", hud::Star(engine), {0.5f, 0.5f},
                                   {x, x == 0 ? 8.0f : -8.0f}, {side, side});
        star->GetComponent<engine::Image>()->color = palette::kGold;
    }
    GameObject* ribbon = kit::MakeRect(alert, "Ribbon", {0.5f, 0.5f}, {0, -90}, {700, 150});
    ribbon->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    kit::MakePanel(ribbon, "Edge", {0.5f, 0.5f}, {0, 0}, {700, 150}, palette::kPanelEdge, 40);
    kit::MakePanel(ribbon, "Face", {0.5f, 0.5f}, {0, 0}, {686, 136}, kTitleGold, 34);
    kit::Localize(
        hud::MakeOutlinedLabel(ribbon, "lblWin", "", 66, {0.5f, 0.5f}, {0, 2}, {660, 120}),
        "txt-stage-clear");
    GameObject* hint = kit::MakeRect(alert, "Hint", {0.5f, 0.5f}, {0, -200}, {520, 44});
    hint->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    kit::Localize(
        hud::MakeOutlinedLabel(hint, "lblTapHint", "", 28, {0.5f, 0.5f}, {0, 0}, {520, 44}),
        "txt-tap-to-continue");

    auto* clips = alert->AddComponent<engine::ClipPlayer>();
    clips->useUnscaledTime = true;
    AnimationClip in("WinAlert_In");
    in.Scale(0, {0.2f, 0.2f, 1}, "Ribbon")
        .Scale(0.3f, {1.15f, 1.15f, 1}, "Ribbon")
        .Scale(0.45f, {1, 1, 1}, "Ribbon");
    in.Alpha(0, 0, "Ribbon").Alpha(0.2f, 1, "Ribbon");
    in.Scale(0, {0, 0, 1}, "Stars")
        .Scale(0.25f, {0, 0, 1}, "Stars")
        .Scale(0.45f, {1.2f, 1.2f, 1}, "Stars");
    in.Scale(0.6f, {1, 1, 1}, "Stars").Alpha(0, 1, "Stars");
    in.Alpha(0, 0, "Hint").Alpha(0.4f, 0, "Hint").Alpha(0.6f, 1, "Hint");
    in.Alpha(0, 0).Alpha(0.2f, kAlertShade.a);
    AnimationClip out("WinAlert_Out");
    out.Scale(0, {1, 1, 1}, "Ribbon").Scale(0.3f, {0.5f, 0.5f, 1}, "Ribbon");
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
    GameObject* panel = BuildPopup(root, {600, 440});
    auto* screen = root.AddComponent<OrvWinRace>();
    BuildTitle(panel, "txt-you-win", kTitleGold, 420);
    screen->txtRunEnd = BuildRunEnd(panel);
    screen->txtScore = BuildRow(panel, "RowBonus", "", hud::CoinIcon(engine), -160, "txtScore");
    screen->txtBestScore =
        BuildRow(panel, "RowBest", "txt-best", hud::Star(engine), -234, "txtBestScore");
    engine::Button* replay = BuildResultButtons(panel, screen);
    engine::FocusScope::Add(&root, {BuildWinAlert(root), replay});
}

void BuildPausedScreen(GameObject& root) {
    GameObject* panel = BuildPopup(root, {480, 470});
    auto* screen = root.AddComponent<PausedScreen>();
    BuildTitle(panel, "txt-paused", kTitleBlue, 380);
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
    float y = -172;
    auto* scope = root.AddComponent<engine::FocusScope>();
    for (const Choice& c : choices) {
        engine::Button* button =
            kit::MakeButton(panel, c.name, c.tag, {0.5f, 1}, {0, y}, {300, 80}, c.color);
        Bind(button, screen, c.handler);
        if (scope->firstFocus.empty()) scope->firstFocus.emplace_back(button);  // RESUME
        y -= 98;
    }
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
    kit::Localize(hud::MakeOutlinedLabel(tag->gameObject(), "lblWatching", "", 30, {0.5f, 0.5f},
                                         {0, 0}, {396, 50}),
                  "txt-watching-replay");
    engine::Button* close = kit::MakeCloseButton(&root, "BtnCloseReplay", {1, 1}, {-58, -52}, 76);
    Bind(close, screen, &WatchReplayScreen::OnCloseButtonPressed);
    engine::FocusScope::Add(&root, {close});
}

}  // namespace

engine::GameObject* BuildPopupScreen(engine::GameObject& root, engine::Vec2 panelSize) {
    return BuildPopup(root, panelSize);
}

void BuildPopupTitle(engine::GameObject* panel, const std::string& tag, engine::Color ribbon,
                     float width) {
    BuildTitle(panel, tag, ribbon, width);
}

void RegisterEndScreenTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Paused", BuildPausedScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/Win", BuildWinScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/GameOver", BuildGameOverScreen);
    engine.RegisterTemplate("Prefabs/UIScreens/WatchReplay", BuildWatchReplayScreen);
}

}  // namespace content
