/*
 * Builds a hidden layer of driving tips under the race display's room and hands its parts to a
 * DrivingHint component. BuildDrivingHint calls BuildBubble once per pedal and lays out the middle
 * panel itself; both draw their backgrounds through MakeCard. The fixed words are localized by tag
 * here, while the three gold key labels stay empty and go to the component as pointers. The layer
 * is switched off as the last step, once its whole tree stands.
 */
#include "content/race/DrivingHintPanel.h"

#include <string>

#include "content/home/HomeLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/settings/DrivingHint.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kBubble{300, 118};
// Over the pedals (140 wide, their centres 100 in from the sides, their tops 214 up).
constexpr float kBubbleX = 170;
// The bubble is 118 high, so its lower edge sits at 282 - 59 = 223, 9 units above the pedals'
// tops.
constexpr float kBubbleY = 282;
// Right of the middle, clear of the car at the start and of the level banner above.
constexpr Vec2 kPanel{540, 150};
constexpr Vec2 kPanelAt{190, 60};
constexpr Color kFace = Color::Rgb(18, 26, 46, 232);

engine::Image* MakeCard(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                        Vec2 size) {
    engine::Image* rim =
        kit::MakePanel(parent, name, anchor, position, size, palette::kPanelEdge, 22);
    rim->raycastTarget = false;
    // Six units less each way leaves a 3-unit rim, and the radius drops by the same 3 (22 to 19)
    // so the corners stay parallel.
    kit::MakePanel(rim->gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, size - Vec2{6, 6}, kFace, 19)
        ->raycastTarget = false;
    // Callers hang their labels on the rim, so the text comes later in the tree than the face it
    // stands on.
    return rim;
}

// A pedal's bubble: its name, its keys in gold and what it does.
engine::Text* BuildBubble(GameObject* tips, const std::string& name, const char* pedalTag,
                          const char* whatTag, bool right) {
    // The anchor moves to the chosen bottom corner and the x offset changes sign with it, so one
    // constant serves both sides.
    GameObject* bubble = MakeCard(tips, name, {right ? 1.0f : 0.0f, 0},
                                  {right ? -kBubbleX : kBubbleX, kBubbleY}, kBubble)
                             ->gameObject();
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(bubble, "lblPedal", "", 28, {0.5f, 1}, {0, -24},
                                                    {kBubble.x - 24, 36}),
                             pedalTag),
               16);
    engine::Text* keys = FitOneLine(
        kit::MakeOutlinedLabel(bubble, "lblKeys", "", 24, {0.5f, 0.5f}, {0, 0},
                               {kBubble.x - 24, 32}, TextAnchor::MiddleCenter, palette::kGold),
        14);
    FitOneLine(kit::Localize(kit::MakeLabel(bubble, "lblWhat", "", 20, {0.5f, 0}, {0, 22},
                                            {kBubble.x - 20, 30}, TextAnchor::MiddleCenter,
                                            palette::kCaption, false),
                             whatTag),
               12);
    return keys;
}

}  // namespace

void BuildDrivingHint(GameObject* room) {
    GameObject* tips = kit::MakeStretched(room, "DrivingHint");
    auto* group = tips->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // the pedals under the tips keep working
    group->interactable = false;
    // The component sits on the room and not on the layer it is given, so hiding the layer does
    // not switch off the object that holds it.
    auto* hint = room->AddComponent<DrivingHint>();
    hint->panel = tips;
    hint->lblBrakeKeys = BuildBubble(tips, "HintBrake", "txt-brake", "txt-hint-brake", false);
    hint->lblGasKeys = BuildBubble(tips, "HintGas", "txt-gas", "txt-hint-gas", true);

    GameObject* panel = MakeCard(tips, "HintPanel", {0.5f, 0.5f}, kPanelAt, kPanel)->gameObject();
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(panel, "lblTitle", "", 34, {0.5f, 1}, {0, -30},
                                                    {kPanel.x - 40, 44}, TextAnchor::MiddleCenter,
                                                    palette::kGold),
                             "txt-hint-title"),
               18);
    FitOneLine(kit::Localize(kit::MakeLabel(panel, "lblAir", "", 22, {0.5f, 0.5f}, {0, -4},
                                            {kPanel.x - 40, 32}),
                             "txt-hint-air"),
               12);
    // The two nitro labels meet near the panel's middle: this one spans -206 to -6 and is set to
    // the right, the keys span 10 to 270 and are set to the left, which leaves a 16-unit gap.
    FitOneLine(
        kit::Localize(kit::MakeLabel(panel, "lblNitro", "", 22, {0.5f, 0}, {-106, 26}, {200, 32},
                                     TextAnchor::MiddleRight, palette::kCaption, false),
                      "txt-nitro"),
        12);
    hint->lblNitroKeys =
        FitOneLine(kit::MakeOutlinedLabel(panel, "lblNitroKeys", "", 22, {0.5f, 0}, {140, 26},
                                          {260, 32}, TextAnchor::MiddleLeft, palette::kGold),
                   12);
    tips->SetActive(false);
}

}  // namespace content
