#include "content/race/WinTemplate.h"

#include <string>
#include <utility>

#include "content/race/HudArt.h"
#include "content/race/ResultPanel.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "race/OrvWinRace.h"
#include "race/OrvWinUI.h"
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
namespace palette = kit::palette;

constexpr Color kTitleGold = Color::Rgb(236, 160, 20);
constexpr Color kAlertShade = Color::Rgb(6, 8, 20, 190);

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
    GameObject* panel = kit::MakePopup(root, {600, 440});
    auto* screen = root.AddComponent<OrvWinRace>();
    kit::MakePopupTitle(panel, "txt-you-win", kTitleGold, 420);
    screen->txtRunEnd = MakeRunEndLine(panel);
    screen->txtScore =
        MakeResultRow(panel, "RowBonus", "", hud::CoinIcon(engine), -160, "txtScore");
    screen->txtBestScore =
        MakeResultRow(panel, "RowBest", "txt-best", hud::Star(engine), -234, "txtBestScore");
    engine::Button* replay = MakeResultButtons(panel, screen);
    engine::FocusScope::Add(&root, {BuildWinAlert(root), replay});
}

}  // namespace

void RegisterWinTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Win", BuildWinScreen);
}

}  // namespace content
