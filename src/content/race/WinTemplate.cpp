/*
 * Builds the win screen and registers its builder with the engine under the screen's name.
 * BuildWinScreen puts an OrvWinRace on the root, fills its fields with the labels and objects made
 * on the popup, and binds the buttons to its methods. The strip for the next stage looks up its
 * stage in the catalog while the screen is being built. The win alert comes last, as a separate
 * child of the root with its own OrvWinUI, clips and full-screen tap, so it lies over the finished
 * popup.
 */
#include "content/race/WinTemplate.h"

#include <string>
#include <utility>

#include "content/GameCatalog.h"
#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "content/race/ResultPanel.h"
#include "content/race/RunRankLine.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "race/GameManager.h"
#include "race/OrvWinRace.h"
#include "race/OrvWinUI.h"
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

constexpr Color kTitleGold = Color::Rgb(236, 160, 20);
// The alpha of 190 out of 255, about 0.75, is also where the alert's fade in ends and its fade out
// begins, so a change here carries over to both clips.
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
    // The group lets a clip fade the three stars as one, and with blocksRaycasts off a tap on them
    // still reaches the catcher behind. The ribbon and the hint have one for the same reasons.
    stars->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    for (float x : {-110.0f, 0.0f, 110.0f}) {
        // The middle star is larger and sits 16 higher than its neighbours, which gives the row an
        // arch.
        const float side = x == 0 ? 104.0f : 78.0f;
        auto* star = kit::MakeIcon(stars, "Star", hud::Star(engine), {0.5f, 0.5f},
                                   {x, x == 0 ? 8.0f : -8.0f}, {side, side});
        star->GetComponent<engine::Image>()->color = palette::kGold;
    }
    // The heights are chosen so that the parts do not overlap: the stars end at 52 - 55 = -3, the
    // ribbon reaches from -15 to -165, and the hint starts at -178.
    GameObject* ribbon = kit::MakeRect(alert, "Ribbon", {0.5f, 0.5f}, {0, -90}, {700, 150});
    ribbon->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    kit::MakePanel(ribbon, "Edge", {0.5f, 0.5f}, {0, 0}, {700, 150}, palette::kPanelEdge, 40);
    // The face is 14 smaller than the edge both ways, so a border of 7 shows all round.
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
    // The clips run on unscaled time, so the alert still plays while game time is slowed or
    // stopped.
    clips->useUnscaledTime = true;
    AnimationClip in("WinAlert_In");
    // The ribbon pops: it grows past its full size to 1.15 at 0.3 s, then settles at 1.
    in.Scale(0, {0.2f, 0.2f, 1}, "Ribbon")
        .Scale(0.3f, {1.15f, 1.15f, 1}, "Ribbon")
        .Scale(0.45f, {1, 1, 1}, "Ribbon");
    in.Alpha(0, 0, "Ribbon").Alpha(0.2f, 1, "Ribbon");
    // The second zero key holds the stars back until 0.25 s; without it they would grow from the
    // very start, together with the ribbon.
    in.Scale(0, {0, 0, 1}, "Stars")
        .Scale(0.25f, {0, 0, 1}, "Stars")
        .Scale(0.45f, {1.2f, 1.2f, 1}, "Stars");
    // The alpha key makes the stars opaque from the first frame, even if "WinAlert_Out" has faded
    // them before.
    in.Scale(0.6f, {1, 1, 1}, "Stars").Alpha(0, 1, "Stars");
    // The hint stays invisible until 0.4 s, when the ribbon has nearly settled, and is fully shown
    // at 0.6 s.
    in.Alpha(0, 0, "Hint").Alpha(0.4f, 0, "Hint").Alpha(0.6f, 1, "Hint");
    // With no part named, the keys act on the alert itself. They stop at the shade's own alpha,
    // because going up to 1 would hide the panel behind.
    in.Alpha(0, 0).Alpha(0.2f, kAlertShade.a);
    AnimationClip out("WinAlert_Out");
    out.Scale(0, {1, 1, 1}, "Ribbon").Scale(0.3f, {0.5f, 0.5f, 1}, "Ribbon");
    // All parts and the shade fade over the same 0.3 s, so nothing is left on screen after the
    // others.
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

// The stage after the one raced, in the catalog's order; none after the last.
OrvWinRace::NextStage NextStageAfter(int stage) {
    const auto& stages = GameCatalog::Get().stages();
    // Comparing i + 1 keeps the loop off the last stage, which has no successor, and also copes
    // with an empty catalog, where size() - 1 would wrap round. An id that is not in the catalog
    // falls through to the empty result as well.
    for (size_t i = 0; i + 1 < stages.size(); ++i)
        if (stages[i].id == stage) return {stages[i + 1].id, stages[i + 1].price};
    return {};
}

// The way on, between the results and the buttons: the next stage's name, its price while it
// is locked, and race it, unlock it or "not enough coins".
void MakeNextStageStrip(GameObject* panel, OrvWinRace* screen) {
    engine::Engine& engine = panel->engine();
    // At -396 the strip reaches from 362 to 430 below the panel's top. The rank line ends at 339 +
    // 14 = 353, and on a panel 560 high the buttons start at 560 - 72 - 42 = 446, so a taller
    // strip soon touches one of them.
    constexpr Vec2 kSize{800, 68};
    engine::Image* back = kit::MakePanel(panel, "NextStage", {0.5f, 1}, {0, -396}, kSize,
                                         palette::kRowBack, kSize.y / 2);
    back->raycastTarget = false;
    GameObject* strip = back->gameObject();
    screen->nextStagePanel = strip;
    kit::MakeIcon(strip, "Icon", hud::TargetFlag(engine), {0, 0.5f}, {38, 0}, {40, 40});
    FitOneLine(kit::Localize(kit::MakeText(strip, "Caption", "", 18, {0, 0.5f}, {200, 15},
                                           {260, 24}, TextAnchor::MiddleLeft, palette::kCaption),
                             "txt-next-stage"),
               12);
    screen->txtNextStage = FitOneLine(kit::MakeLabel(strip, "txtNextStage", "", 26, {0, 0.5f},
                                                     {200, -11}, {260, 34}, TextAnchor::MiddleLeft),
                                      14);
    // Coin and number share one parent, so the screen can hide the price with a single object.
    GameObject* price = kit::MakeRect(strip, "Price", {0, 0.5f}, {445, 0}, {170, 50});
    kit::MakeIcon(price, "Coin", hud::CoinIcon(engine), {0, 0.5f}, {16, 0}, {32, 32});
    screen->txtNextPrice =
        FitOneLine(kit::MakeOutlinedLabel(price, "txtNextPrice", "", 28, {0, 0.5f}, {98, 0},
                                          {130, 40}, TextAnchor::MiddleLeft, palette::kGold),
                   14);
    screen->nextStagePrice = price;
    // The race button, the unlock button and the "not enough coins" label all take this same place
    // at the right end. They are all made here, and the screen gets the object of each, because no
    // more than one of them may show at a time.
    constexpr Vec2 kButton{210, 52};
    engine::Button* race = kit::MakeButton(strip, "BtnNextStage", "txt-race", {1, 0.5f},
                                           {-16 - kButton.x / 2, 2}, kButton, palette::kGreen);
    FitCaption(race);
    kit::Bind(race, screen, &OrvWinRace::OnNextStagePressed);
    screen->btNextStage = race->gameObject();
    engine::Button* unlock = kit::MakeButton(strip, "BtnUnlockNext", "txt-unlock", {1, 0.5f},
                                             {-16 - kButton.x / 2, 2}, kButton, palette::kGold);
    FitCaption(unlock);
    kit::Bind(unlock, screen, &OrvWinRace::OnUnlockNextPressed);
    screen->btUnlockNext = unlock->gameObject();
    engine::Text* shortOf =
        FitOneLine(kit::Localize(kit::MakeLabel(strip, "lblShortOfCoins", "", 22, {1, 0.5f},
                                                {-16 - kButton.x / 2, 0}, {kButton.x, 40},
                                                TextAnchor::MiddleCenter, palette::kCaption),
                                 "txt-get-coin"),
                   13);
    screen->lblShortOfCoins = shortOf->gameObject();
    // The stage is read while the screen is built, so the strip belongs to the stage being raced
    // at that moment.
    screen->nextStage = NextStageAfter(GameManager::RacingStage());
}

void BuildWinScreen(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, {860, 560});
    auto* screen = root.AddComponent<OrvWinRace>();
    kit::MakePopupTitle(panel, "txt-you-win", kTitleGold, 420);
    screen->txtRunEnd = MakeRunEndLine(panel);
    // The empty caption gives the bonus the full text width of the row.
    screen->txtScore = MakeResultRow(panel, "RowBonus", "", hud::CoinIcon(engine), kResultRowY[0],
                                     "txtScore", kResultRowsX, kResultRowsWidth);
    MakeRunResults(panel, screen);
    MakeRunRankLine(panel, {kResultRowsX, kRunRankY}, kResultRowsWidth);
    MakeNextStageStrip(panel, screen);
    engine::Button* replay = MakeResultButtons(panel, screen);
    // BuildWinAlert runs here, after everything on the panel, and must stay last: a later child of
    // the root is drawn on top and gets the tap first.
    engine::FocusScope::Add(&root, {BuildWinAlert(root), replay});
}

}  // namespace

void RegisterWinTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/Win", BuildWinScreen);
}

}  // namespace content
