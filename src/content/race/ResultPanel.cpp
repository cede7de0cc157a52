#include "content/race/ResultPanel.h"

#include <string>

#include "content/home/HomeLook.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameOver.h"
#include "screens/kit/Buttons.h"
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
    for (const char* part : {"Caption", "CaptionShadow"}) {
        GameObject* label = button->gameObject()->Find(part);
        if (!label) continue;
        label->GetComponent<engine::Text>()->horizontalOverflow =
            engine::Text::HorizontalOverflow::Overflow;
        label->GetComponent<engine::RectTransform>()->sizeDelta.x = width;
    }
}

}  // namespace

engine::Text* MakeRunEndLine(GameObject* panel) {
    return FitOneLine(kit::MakeOutlinedLabel(panel, "lblRunEnd", "", 24, {0.5f, 1}, {0, -113},
                                             {520, 32}, TextAnchor::MiddleCenter, palette::kGold),
                      16);
}

engine::Text* MakeResultRow(GameObject* panel, const std::string& name, const std::string& caption,
                            const engine::UiSprite& icon, float y, const std::string& valueName) {
    constexpr Vec2 kRowSize{480, 62};
    engine::Image* back =
        kit::MakePanel(panel, name, {0.5f, 1}, {0, y}, kRowSize, palette::kRowBack, 31);
    back->raycastTarget = false;
    GameObject* row = back->gameObject();
    kit::MakeIcon(row, "Icon", icon, {0, 0.5f}, {38, 0}, {42, 42});
    if (caption.empty())
        return kit::MakeOutlinedLabel(row, valueName, "", 34, {0.5f, 0.5f}, {30, 0}, {380, 54},
                                      TextAnchor::MiddleLeft, palette::kGold);
    kit::Localize(kit::MakeLabel(row, "Caption", "", 28, {0, 0.5f}, {160, 0}, {190, 50},
                                 TextAnchor::MiddleLeft, palette::kCaption),
                  caption);
    return kit::MakeOutlinedLabel(row, valueName, "", 34, {1, 0.5f}, {-130, 0}, {230, 54},
                                  TextAnchor::MiddleRight, palette::kGold);
}

engine::Button* MakeResultButtons(GameObject* panel, GameOver* screen) {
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

}  // namespace content
