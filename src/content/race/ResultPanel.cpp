/*
 * Builds the pieces that the result screens share and wires them to GameOver. Objects that change
 * later, such as number labels, coin lines and the watch button, are stored in the screen's fields
 * or returned to the caller; captions start empty and get their words from a language tag. A
 * screen makes its own first row with MakeResultRow, then MakeRunResults adds two more rows below
 * it and the coin box beside them. MakeResultButtons depends on none of these, only on the panel
 * and the screen.
 */
#include "content/race/ResultPanel.h"

#include <string>

#include "content/home/HomeLook.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"
#include "race/RunEarnings.h"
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
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Color kWatchPurple = Color::Rgb(118, 74, 190);

// Three buttons share the row: a long word is set smaller on one line, never broken in two.
void OneLineCaption(engine::Button* button, float width) {
    // The shadow is a second copy of the caption, so both get the same settings or they would
    // drift apart. A button that lacks one of the two parts keeps the other.
    for (const char* part : {"Caption", "CaptionShadow"}) {
        GameObject* label = button->gameObject()->Find(part);
        if (!label) continue;
        label->GetComponent<engine::Text>()->horizontalOverflow =
            engine::Text::HorizontalOverflow::Overflow;
        label->GetComponent<engine::RectTransform>()->sizeDelta.x = width;
    }
}

}  // namespace

// The label is made empty and returned for the screen to fill. It reaches from 97 to 129 below the
// panel's top, which leaves 7 units above the first result row, whose top edge is at 164 - 28 =
// 136.
engine::Text* MakeRunEndLine(GameObject* panel) {
    return FitOneLine(kit::MakeOutlinedLabel(panel, "lblRunEnd", "", 24, {0.5f, 1}, {0, -113},
                                             {520, 32}, TextAnchor::MiddleCenter, palette::kGold),
                      16);
}

engine::Text* MakeResultRow(GameObject* panel, const std::string& name, const std::string& caption,
                            const engine::UiSprite& icon, float y, const std::string& valueName,
                            float x, float width) {
    constexpr float kHeight = 56;
    constexpr float kTextStart = 68;  // past the icon
    engine::Image* back = kit::MakePanel(panel, name, {0.5f, 1}, {x, y}, {width, kHeight},
                                         palette::kRowBack, kHeight / 2);
    // The plate is only a background, so it must not catch taps.
    back->raycastTarget = false;
    GameObject* row = back->gameObject();
    kit::MakeIcon(row, "Icon", icon, {0, 0.5f}, {36, 0}, {40, 40});
    // The 18 is the margin at the right end. A row 390 wide leaves 390 - 68 - 18 = 304 for text.
    const float textWidth = width - kTextStart - 18;
    // Without a caption a single label takes the whole text width, aligned left next to the icon,
    // and the row gets no "Caption" child.
    if (caption.empty())
        return FitOneLine(kit::MakeOutlinedLabel(row, valueName, "", 32, {0, 0.5f},
                                                 {kTextStart + textWidth / 2, 0}, {textWidth, 50},
                                                 TextAnchor::MiddleLeft, palette::kGold),
                          18);
    // Caption and number split the text width: of 304, the caption gets 152 on the left.
    const float captionWidth = textWidth * 0.5f;
    FitOneLine(kit::Localize(kit::MakeLabel(row, "Caption", "", 26, {0, 0.5f},
                                            {kTextStart + captionWidth / 2, 0}, {captionWidth, 46},
                                            TextAnchor::MiddleLeft, palette::kCaption),
                             caption),
               16);
    // The 8 is the gap between the two, so the number gets 304 - 152 - 8 = 144. It hangs from the
    // right edge with its centre at -18 - 72 = -90, which keeps the margin of 18 at any row width.
    const float valueWidth = textWidth - captionWidth - 8;
    return FitOneLine(
        kit::MakeOutlinedLabel(row, valueName, "", 32, {1, 0.5f}, {-18 - valueWidth / 2, 0},
                               {valueWidth, 50}, TextAnchor::MiddleRight, palette::kGold),
        18);
}

namespace {

// Appends to the screen's earningLines, so it must run once per screen; a second call would add
// every source again.
void MakeEarningsList(GameObject* panel, GameOver* screen) {
    constexpr Vec2 kBoxSize{370, 186};
    constexpr float kLineWidth = kBoxSize.x - 36;
    engine::Image* box =
        kit::MakePanel(panel, "RunCoins", {0.5f, 1}, {215, -229}, kBoxSize, palette::kRowBack, 22);
    box->raycastTarget = false;
    GameObject* list = box->gameObject();
    struct Source {
        CoinSource source;
        const char* tag;
    };
    // This order is also the order of the entries in earningLines.
    constexpr Source kLines[] = {{CoinSource::Targets, "txt-earn-targets"},
                                 {CoinSource::Air, "txt-earn-air"},
                                 {CoinSource::Flips, "txt-earn-flips"},
                                 {CoinSource::Road, "txt-earn-road"},
                                 {CoinSource::Win, "txt-earn-win"}};
    // Five lines just fit: their centres run from -22 to -22 - 4 * 26 = -126, so the last one ends
    // at 139, above the rule at 186 - 44 = 142 from the top. A sixth source needs a taller box or
    // a smaller step.
    screen->earningTop = -22;
    screen->earningStep = 26;
    for (const Source& line : kLines) {
        // Every line is made at the same first height, so lines shown together must first be
        // spread out by earningStep.
        GameObject* row = kit::MakeRect(list, std::string("Earned-") + line.tag, {0.5f, 1},
                                        {0, screen->earningTop}, {kLineWidth, 26});
        // The caption takes the left 68 % of the line and the amount the right 30 %, so they
        // cannot meet.
        FitOneLine(kit::Localize(kit::MakeText(row, "Caption", "", 20, {0, 0.5f},
                                               {kLineWidth * 0.34f, 0}, {kLineWidth * 0.68f, 26},
                                               TextAnchor::MiddleLeft, palette::kCaption),
                                 line.tag),
                   13);
        engine::Text* amount = FitOneLine(
            kit::MakeText(row, "Amount", "", 21, {1, 0.5f}, {-kLineWidth * 0.15f, 0},
                          {kLineWidth * 0.3f, 26}, TextAnchor::MiddleRight, palette::kGold),
            13);
        // Lines start hidden, so a source that paid nothing leaves no empty caption behind.
        row->SetActive(false);
        screen->earningLines.push_back({line.source, row, amount});
    }
    kit::MakePanel(list, "Rule", {0.5f, 0}, {0, 44}, {kLineWidth, 2}, palette::kCaption, 1)
        ->raycastTarget = false;
    FitOneLine(kit::Localize(kit::MakeLabel(list, "TotalCaption", "", 24, {0, 0}, {18 + 100, 22},
                                            {200, 34}, TextAnchor::MiddleLeft, palette::kText),
                             "txt-earn-total"),
               14);
    // Starts at "+0", a valid sum for a run without earnings.
    screen->txtEarnedTotal =
        FitOneLine(kit::MakeOutlinedLabel(list, "txtEarnedTotal", "+0", 28, {1, 0}, {-18 - 75, 22},
                                          {150, 36}, TextAnchor::MiddleRight, palette::kGold),
                   16);
}

}  // namespace

// Uses the second and third heights of kResultRowY; the first belongs to the row the calling
// screen makes.
void MakeRunResults(GameObject* panel, GameOver* screen) {
    engine::Engine& engine = panel->engine();
    screen->txtBestScore =
        MakeResultRow(panel, "RowBest", "txt-best", hud::Star(engine), kResultRowY[1],
                      "txtBestScore", kResultRowsX, kResultRowsWidth);
    screen->txtTargets =
        MakeResultRow(panel, "RowTargets", "txt-targets", hud::TargetFlag(engine), kResultRowY[2],
                      "txtTargets", kResultRowsX, kResultRowsWidth);
    MakeEarningsList(panel, screen);
}

engine::Button* MakeResultButtons(GameObject* panel, GameOver* screen) {
    // Centres 190 apart with buttons 176 wide leave gaps of 14.
    constexpr Vec2 kSize{176, 84};
    constexpr float kCaptionWidth = kSize.x - 16;
    engine::Button* replay = kit::MakeButton(panel, "BtnReplay", "txt-replay", {0.5f, 0},
                                             {-190, 72}, kSize, palette::kGreen);
    kit::Bind(replay, screen, &GameOver::OnReplayButtonPressed);
    engine::Button* watch = kit::MakeButton(panel, "BtnWatchReplay", "txt-watch-replay", {0.5f, 0},
                                            {0, 72}, kSize, kWatchPurple);
    kit::Bind(watch, screen, &GameOver::OnWatchReplayButtonPressed);
    // Kept so the screen can show or hide this button apart from its neighbours.
    screen->btWatchReplay = watch->gameObject();
    engine::Button* home =
        kit::MakeButton(panel, "BtnHome", "txt-home", {0.5f, 0}, {190, 72}, kSize, palette::kBlue);
    kit::Bind(home, screen, &GameOver::OnBackHomeButtonPressed);
    for (engine::Button* button : {replay, watch, home}) OneLineCaption(button, kCaptionWidth);
    return replay;
}

}  // namespace content
