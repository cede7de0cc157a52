/*
 * Builds the widgets of the records tab and the rank tag on a stage card, and leaves filling them
 * to RecordsPanel and StageRankTag. The tab's component is created first, then the ten places are
 * appended to it in rank order, and the side box writes its labels and race button straight into
 * the component's fields. Apart from translated captions, the labels start empty or with a dash.
 * Background panels do not take part in raycasts, so they do not catch presses.
 */
#include "content/home/RecordsTab.h"

#include <string>

#include "content/home/HomeLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/records/RecordsPanel.h"
#include "screens/records/StageRankTag.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

// Places are 330 wide in columns centred at -345 and 0, so they cover -510 to -180 and -165 to
// 165, 15 apart. The side box, centred at 350, starts at 185. A step of 46 leaves 6 between places
// 40 high.
constexpr Vec2 kPlace{330, 40};
constexpr float kPlaceStep = 46;
constexpr float kTopPlaceY = 112;
constexpr float kColumnX[] = {-345, 0};
constexpr float kSideX = 350;
constexpr Color kRecordGold = Color::Rgb(255, 214, 90);
constexpr Color kSideBack = Color::Rgb(12, 18, 34, 200);

RecordsPanel::Place BuildPlace(GameObject* panel, int index) {
    // Fills the first column downwards, then the second: index 7 gives column 1, row 2, so
    // "Place8" stands at x 0, y 112 - 2 * 46 = 20.
    const int column = index / 5, row = index % 5;
    engine::Image* back =
        kit::MakePanel(panel, "Place" + std::to_string(index + 1), {0.5f, 0.5f},
                       {kColumnX[column], kTopPlaceY - kPlaceStep * static_cast<float>(row)},
                       kPlace, palette::kRowBack, 20);
    back->raycastTarget = false;
    GameObject* line = back->gameObject();
    const Color rankColor = index == 0 ? kRecordGold : palette::kCaption;
    RecordsPanel::Place place;
    place.row = line;
    place.rank = kit::MakeOutlinedLabel(line, "lblRank", "", 22, {0, 0.5f}, {34, 0}, {56, 36},
                                        TextAnchor::MiddleCenter, rankColor);
    // The offset is the label's centre: 70 is its left edge and 95 half its width of 190, so a new
    // width needs a new second number.
    place.name = FitOneLine(kit::MakeText(line, "lblName", "", 20, {0, 0.5f}, {70 + 95, 0},
                                          {190, 36}, TextAnchor::MiddleLeft, palette::kText, false),
                            12);
    place.distance = kit::MakeOutlinedLabel(line, "lblDistance", "", 20, {1, 0.5f}, {-50, 0},
                                            {90, 36}, TextAnchor::MiddleRight, palette::kGold);
    return place;
}

void BuildSide(GameObject* panel, RecordsPanel* records) {
    engine::Image* back =
        kit::MakePanel(panel, "RecordsSide", {0.5f, 0.5f}, {kSideX, 0}, {330, 280}, kSideBack, 22);
    back->raycastTarget = false;
    GameObject* side = back->gameObject();
    FitOneLine(kit::Localize(kit::MakeText(side, "lblYouCaption", "", 20, {0.5f, 1}, {0, -22},
                                           {300, 30}, TextAnchor::MiddleCenter, palette::kCaption),
                             "txt-records-you"),
               12);
    records->lblYou = kit::MakeOutlinedLabel(side, "lblYou", "-", 30, {0.5f, 1}, {0, -56},
                                             {300, 40}, TextAnchor::MiddleCenter, palette::kGold);
    // Lies almost exactly over lblYou (y -58 against -56), so the two are readable only when one
    // of them is empty or hidden.
    records->lblYouNote =
        FitOneLine(kit::MakeText(side, "lblYouNote", "", 18, {0.5f, 1}, {0, -58}, {310, 30},
                                 TextAnchor::MiddleCenter, palette::kText, false),
                   11);
    engine::Text* carRecord =
        kit::MakeText(side, "lblCarRecord", "", 18, {0.5f, 0.5f}, {0, -8}, {310, 52},
                      TextAnchor::MiddleCenter, kRecordGold, false);
    records->lblCarRecord = carRecord;
    engine::Button* race = kit::MakeButton(side, "BtnRaceRecord", "txt-records-race", {0.5f, 0},
                                           {0, 48}, {290, 70}, palette::kGreen);
    FitCaption(race, 14);
    // The press goes to the records component, which holds the home screen the race starts on.
    kit::Bind(race, records, &RecordsPanel::OnRaceRecordPressed);
    records->btnRaceRecord = race;
}

}  // namespace

void BuildRecordsPanel(GameObject* panel, HomeScreen* home) {
    auto* records = panel->AddComponent<RecordsPanel>();
    records->home = home;
    // The order matters: places[i] is the widget named "Place" plus i + 1, and only index 0 gets
    // the gold rank colour.
    for (int i = 0; i < 10; ++i) records->places.push_back(BuildPlace(panel, i));
    // Centred between the two columns (half of -345, rounded) and wide enough for both. Its top
    // edge at -108 stays clear of the lowest places, which end at -92.
    records->lblStatus =
        FitOneLine(kit::MakeText(panel, "lblRecordsStatus", "", 20, {0.5f, 0.5f}, {-172, -124},
                                 {680, 32}, TextAnchor::MiddleCenter, palette::kCaption, false),
                   12);
    BuildSide(panel, records);
}

void AddStageRankTag(GameObject* card, int stage) {
    engine::Image* back = kit::MakePanel(card, "RankTag", {0, 1}, {46, -26}, {76, 34},
                                         Color::Rgb(10, 14, 28, 210), 17);
    back->raycastTarget = false;
    // The component sits on the card and not on the tag, so it stays active while the tag is
    // hidden.
    auto* tag = card->AddComponent<StageRankTag>();
    tag->stage = stage;
    tag->tag = back->gameObject();
    tag->lblRank = kit::MakeOutlinedLabel(back->gameObject(), "lblRank", "", 20, {0.5f, 0.5f},
                                          {0, 0}, {70, 30}, TextAnchor::MiddleCenter, kRecordGold);
    // Starts hidden, so a card shows no empty tag before there is a rank to write.
    back->gameObject()->SetActive(false);
}

}  // namespace content
