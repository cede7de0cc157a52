/*
 * Builds the two sliding strips of cards, cars and stages, from the game catalog. For each strip
 * BuildStrip makes the clipped scroll view, AddSelection puts the selection component on the panel
 * and ties it to the scrolling, and a loop then makes one card per catalog entry and binds it as
 * an item. Pictures are not painted here: each card queues a job that sets its sprite later. The
 * jobs keep pointers to catalog entries, so the catalog must stay unchanged until the queue has
 * run. The badges go with their ids to the SelectionWatch.
 */
#include "content/home/Carousels.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "content/GameCatalog.h"
#include "content/home/CarStats.h"
#include "content/home/GarageArt.h"
#include "content/home/HomeLook.h"
#include "content/home/HomePictures.h"
#include "content/home/PictureQueue.h"
#include "content/home/RecordsTab.h"
#include "content/home/StageFacts.h"
#include "content/race/HudArt.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Meter.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/selection/OrvCarItem.h"
#include "screens/selection/OrvCarSelection.h"
#include "screens/selection/OrvStageItem.h"
#include "screens/selection/OrvStageSelection.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

// The card grid: three steps fill the strip, so the focused card sits in the middle with one
// neighbour on each side.
constexpr Vec2 kCell{270, 262};
// A step is one card and one gap, 270 + 60 = 330; the grid, the strip's width and its pivot are
// all derived from it.
constexpr float kSpacing = 60;
constexpr float kStep = kCell.x + kSpacing;
constexpr float kStripHeight = 328;
// The strip is a hair narrower than three steps, so a centred end card never pulls the
// elastic edge of the scroll view.
constexpr float kStripWidth = 3 * kStep - 4;
// Fits inside the card's pale sky, which is 258 by 134, with 4 or more to spare on each side.
constexpr Vec2 kPicture{250, 125};
constexpr int kPicturePixels = 256;

constexpr Color kCardFace = Color::Rgb(238, 243, 251);
constexpr Color kCardSky = Color::Rgb(196, 220, 246);
constexpr Color kNameBar = Color::Rgb(22, 30, 52);
constexpr Color kLockShade = Color::Rgb(10, 14, 28, 150);
constexpr Color kFactText = Color::Rgb(22, 30, 52);
// Between the picture and the name bar: a car's stat bars or a stage's record, in two columns.
constexpr float kFactsTop = 150;
// Columns centred at -64 and 64 with cells 120 wide cover -124 to -4 and 4 to 124: a gap of 8
// between them and 11 left to the card's edge at 135.
constexpr float kFactColumn = 64;
constexpr Vec2 kFactCell{120, 18};

// What the later steps need of a strip. The pointers are borrowed: the objects belong to the
// scene, and this struct is used only while building.
struct Strip {
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* view = nullptr;
};

// The visible window (clipped), the scroll view and the strip with its grid of cards.
Strip BuildStrip(GameObject* panel, const std::string& stripName, size_t count) {
    // The window is wider than the scroll view, 1040 against 986. With a card centred, its
    // neighbours end at 465 from the middle and the next cards start at 525, just past the
    // window's edge at 520, so exactly three cards show.
    GameObject* window =
        kit::MakeRect(panel, stripName + "Window", {0.5f, 0.5f}, {0, 0}, {1040, kStripHeight});
    window->AddComponent<engine::RectMask2D>();
    GameObject* view =
        kit::MakeRect(window, stripName, {0.5f, 0.5f}, {0, 0}, {kStripWidth, kStripHeight});
    // Clear, but it takes the drags that start between two cards.
    view->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Two steps more than there are cards: an empty one at each end lets the first and the last
    // card reach the middle. They also keep the divisions by count + 2 valid for an empty catalog.
    GameObject* content = kit::MakeRect(view, "Content", {0.5f, 0.5f}, {0, 0},
                                        {kStep * static_cast<float>(count + 2), kStripHeight});
    auto* rect = engine::RectTransform::Of(content);
    // Entry 0's centre is the strip's pivot: one empty step, then half a step to the centre.
    rect->pivot = {1.5f / static_cast<float>(count + 2), 0.5f};
    // With the pivot on entry 0, position 0 centres the first card and entry i is centred at -330
    // * i. For 10 cards the strip is 12 * 330 = 3960 wide and the pivot lies at 1.5 / 12 of it,
    // 495 from the left.
    rect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {kSpacing, 0};
    // Must agree with the pivot: 330 + 30 = 360 of padding and half a card, 135, make the same
    // 495. Change one without the other and the cards stop off centre.
    grid->padding.left = kStep + kSpacing / 2;
    // A single row, whatever the number of cards, so a card's place depends on its order alone.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleLeft;
    scroll->content = rect;
    return {content, scroll, engine::RectTransform::Of(view)};
}

// The parts of a card that the items, the selection and the watch are given afterwards. The price
// label is a child of the lock, so hiding the lock hides the price too.
struct Card {
    GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* name = nullptr;
    GameObject* lock = nullptr;
    engine::Text* price = nullptr;
    GameObject* badge = nullptr;
};

// A card: the picture on a pale sky, the name on a dark bar, the lock and the selected tick.
Card BuildCard(GameObject* content, const std::string& name, const std::string& nameTag, int price,
               const std::string& note = "") {
    engine::Engine& engine = content->engine();
    Card card;
    // The grid sets the card's position, so the zero given here has no effect on where it ends up.
    card.root = kit::MakeRect(content, name, {0, 1}, {0, 0}, kCell);
    // The face is the graphic the button reacts with. The panels laid over it below give up their
    // touches, so a press on them still reaches the card.
    engine::Image* face =
        kit::MakePanel(card.root, "Face", {0.5f, 0.5f}, {0, 0}, kCell, kCardFace, 22);
    // Covers 6 to 140 below the card's top, the same area as the lock's shade, so a locked picture
    // is darkened to its edges.
    kit::MakePanel(card.root, "Sky", {0.5f, 1}, {0, -73}, {kCell.x - 12, 134}, kCardSky, 18)
        ->raycastTarget = false;
    card.picture =
        HideUntilPainted(kit::MakeIcon(card.root, "img", {}, {0.5f, 1}, {0, -74}, kPicture)
                             ->GetComponent<engine::Image>());
    engine::Image* bar =
        kit::MakePanel(card.root, "NameBar", {0.5f, 0}, {0, 31}, {kCell.x - 12, 50}, kNameBar, 16);
    bar->raycastTarget = false;
    card.name = FitOneLine(kit::Localize(kit::MakeLabel(bar->gameObject(), "lblName", "", 24,
                                                        {0.5f, 0.5f}, {0, 0}, {kCell.x - 30, 44}),
                                         nameTag),
                           16);

    // The lock shades the picture only: the bars or the record under it stay readable.
    card.lock = kit::MakeRect(card.root, "coverLock", {0.5f, 1}, {0, -73}, {kCell.x - 12, 134});
    engine::Image* shade = kit::MakePanel(card.lock, "Shade", {0.5f, 0.5f}, {0, 0},
                                          {kCell.x - 12, 134}, kLockShade, 18);
    shade->raycastTarget = false;
    kit::MakeIcon(card.lock, "Padlock", garage::Padlock(engine), {0.5f, 0.5f}, {0, 22}, {64, 64});
    // A card with a note keeps the note's corner: its price moves to the other one.
    const Vec2 pillSize = note.empty() ? Vec2{170, 42} : Vec2{140, 42};
    // With a note the pill moves right: (258 - 140) / 2 - 6 = 53, which ends it 6 short of the
    // shade's edge. It then covers -17 to 123, while the note's tag covers -129 to -25, so the two
    // stay 8 apart.
    const float pillX = note.empty() ? 0 : (kCell.x - 12 - pillSize.x) / 2 - 6;
    engine::Image* pill = kit::MakePanel(card.lock, "PricePill", {0.5f, 0}, {pillX, 28}, pillSize,
                                         Color::Rgb(10, 14, 28, 220), 21);
    pill->raycastTarget = false;
    kit::MakeIcon(pill->gameObject(), "Coin", hud::CoinIcon(engine), {0, 0.5f}, {22, 0}, {32, 32});
    // The dearest prices have seven digits: they are set smaller to stay in the pill.
    card.price =
        FitOneLine(kit::MakeOutlinedLabel(pill->gameObject(), "lblPrice", std::to_string(price), 26,
                                          {0.5f, 0.5f}, {14, 0}, {pillSize.x - 40, 40},
                                          TextAnchor::MiddleCenter, palette::kGold),
                   18);

    // A stage's length on a small dark tag in the picture's corner, with the finish flag; over
    // the lock's shade, so a locked stage shows its length as clearly.
    if (!note.empty()) {
        engine::Image* tag = kit::MakePanel(card.root, "Note", {0, 1}, {58, -122}, {104, 30},
                                            Color::Rgb(10, 14, 28, 190), 15);
        tag->raycastTarget = false;
        kit::MakeIcon(tag->gameObject(), "Flag", hud::FinishFlag(engine), {0, 0.5f}, {16, 0},
                      {22, 22});
        FitOneLine(kit::MakeLabel(tag->gameObject(), "lblNote", note, 18, {0.5f, 0.5f}, {12, 0},
                                  {76, 28}));
    }

    // The badge is not switched off here; the carousels pass it on with the entry's id so that the
    // watch can show it on the right card.
    GameObject* badge =
        kit::MakePanel(card.root, "Selected", {1, 1}, {-14, -14}, {44, 44}, palette::kGreen, 22)
            ->gameObject();
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    kit::MakeIcon(badge, "Tick", garage::Tick(engine), {0.5f, 0.5f}, {0, 0}, {30, 30});
    card.badge = badge;

    // The button has no action yet: BindCard adds it once the card's item exists.
    card.button = card.root->AddComponent<engine::Button>();
    card.button->targetGraphic = face;
    return card;
}

// A small dark caption over one of the two columns under the picture.
engine::Text* MakeFactCaption(GameObject* card, const std::string& name, const std::string& tag,
                              float x, float y) {
    return FitOneLine(kit::Localize(kit::MakeText(card, name, "", 15, {0.5f, 1}, {x, y}, kFactCell,
                                                  TextAnchor::MiddleLeft, kFactText),
                                    tag),
                      11);
}

// The pointer to a member lets one loop read whichever stat a row stands for.
struct StatBar {
    const char* name;
    const char* tag;
    float CarStats::*value;
    Color color;
};

// The order is the layout: the first two entries make the upper row, left then right, the last two
// the lower one.
const StatBar kStatBars[] = {
    {"Speed", "txt-stat-speed", &CarStats::speed, Color::Rgb(232, 86, 52)},
    {"Grip", "txt-stat-grip", &CarStats::grip, Color::Rgb(76, 176, 72)},
    {"Fuel", "txt-stat-fuel", &CarStats::fuel, Color::Rgb(240, 170, 30)},
    {"Stability", "txt-stat-stability", &CarStats::stability, Color::Rgb(52, 128, 230)},
};

// The car's four bars, two by two: each a caption over its gauge.
void BuildStatBars(const Card& card, const CarInfo& car) {
    // Rated against the whole catalog, so adding or changing one car can move the bars on other
    // cards. A car halfway between the least and the most gets 0.2 + 0.8 * 0.5 = 0.6.
    const CarStats stats = RateCar(car, GameCatalog::Get().cars());
    for (size_t i = 0; i < std::size(kStatBars); ++i) {
        const StatBar& bar = kStatBars[i];
        const float x = i % 2 == 0 ? -kFactColumn : kFactColumn;
        // Whole-number division gives the row: entries 0 and 1 lie at -150, 2 and 3 at -180. The
        // lowest gauge ends about 200 below the top, and the name bar starts at 206.
        const float y = -kFactsTop - static_cast<float>(i / 2) * 30;
        MakeFactCaption(card.root, std::string("lbl") + bar.name, bar.tag, x, y);
        kit::MakeMeter(card.root, std::string("Bar") + bar.name, {0.5f, 1}, {x, y - 15},
                       {kFactCell.x, 9}, bar.color, stats.*bar.value);
    }
}

// The player's record on the stage: the best distance and the targets reached.
void BuildStageFacts(const Card& card, const StageInfo& stage) {
    engine::Engine& engine = card.root->engine();
    // Only the empty labels are made here; the component gets the stage's id and both labels to
    // fill.
    auto* facts = card.root->AddComponent<StageFacts>();
    facts->stageId = stage.id;
    const struct {
        const char* name;
        const char* tag;
        engine::UiSprite icon;
        float x;
    } columns[] = {{"Best", "txt-best", hud::Star(engine), -kFactColumn},
                   {"Targets", "txt-targets", hud::TargetFlag(engine), kFactColumn}};
    for (const auto& column : columns) {
        MakeFactCaption(card.root, std::string("lbl") + column.name + "Caption", column.tag,
                        column.x, -kFactsTop);
        const float rowY = -kFactsTop - 27;
        // The icon stands flush with the column's left edge and is 24 wide; the value's box starts
        // 30 from that edge, which leaves 6 between them.
        GameObject* icon =
            kit::MakeIcon(card.root, std::string(column.name) + "Icon", column.icon, {0.5f, 1},
                          {column.x - kFactCell.x / 2 + 12, rowY}, {24, 24});
        // Compared as a std::string because == on two char pointers would compare addresses, not
        // letters.
        if (std::string(column.name) == "Best")
            icon->GetComponent<engine::Image>()->color = palette::kGold;
        engine::Text* value =
            FitOneLine(kit::MakeText(card.root, std::string("lbl") + column.name, "", 21, {0.5f, 1},
                                     {column.x + 15, rowY}, {kFactCell.x - 30, 28},
                                     TextAnchor::MiddleLeft, kFactText),
                       14);
        (std::string(column.name) == "Best" ? facts->lblBest : facts->lblTargets) = value;
    }
}

// Works for an item type that has these four fields; the car and the stage item share this wiring.
// The lock and the price are handed over as built, for the item to update.
template <class Item>
Item* AddItem(const Card& card, int id) {
    auto* item = card.root->AddComponent<Item>();
    item->id = id;
    item->img = card.picture;
    item->coverLock = card.lock;
    item->lblPrice = card.price;
    return item;
}

// The component goes on the panel, not on the strip, and must exist before the cards are bound to
// it.
template <class Selection>
Selection* AddSelection(GameObject* panel, const Strip& strip) {
    auto* selection = panel->AddComponent<Selection>();
    selection->rootPanel = strip.view;
    selection->content = engine::RectTransform::Of(strip.content);
    selection->scroll = strip.scroll;
    // Passes the scroll view's movement on, so the selection can follow a drag as well as a press
    // on a card.
    strip.scroll->onValueChanged.AddListener(selection,
                                             [selection](Vec2 v) { selection->OnScrolling(v); });
    return selection;
}

template <class Selection>
void BindCard(Selection* selection, const Card& card, OrvBaseScrollItem* item) {
    // Items are added in the same loop that adds the cards to the grid, so item i is the card
    // centred i steps along the strip. The two orders have to stay alike.
    selection->items.emplace_back(item);
    card.button->onClick.AddListener(selection,
                                     [selection, item] { selection->OnSelectItem(item); });
}

}  // namespace

void BuildCarCarousel(GameObject* panel, SelectionWatch& watch, PictureQueue& pictures) {
    const GameCatalog& catalog = GameCatalog::Get();
    // The strip's width and pivot are fixed from this count, so the loop below must add exactly
    // one card per car.
    const Strip strip = BuildStrip(panel, "CarStrip", catalog.cars().size());
    auto* selection = AddSelection<OrvCarSelection>(panel, strip);
    // Read once, to order the painting; a later change of car does not reorder the queue.
    const int selected = OrvGameData::Instance()->carSelect();
    for (const CarInfo& car : catalog.cars()) {
        const Card card = BuildCard(strip.content, "CarItem" + std::to_string(car.id),
                                    "txt-car-" + std::to_string(car.id), car.price);
        // The job may run after the card is gone, so it holds the image weakly and then paints
        // nothing. The car is held by address, not copied.
        auto paint = [picture = engine::Weak<engine::Image>(card.picture),
                      &engine = panel->engine(), info = &car] {
            if (picture) picture->sprite = CarPortrait(engine, *info, kPicturePixels);
        };
        // The selected car comes first, then its neighbours in view.
        const int distance = std::abs(car.id - selected);
        // Distance is taken between ids, which matches places in the strip as long as ids are
        // consecutive in catalog order: with car 3 selected, cars 2 and 4 follow it.
        pictures.Add(distance == 0   ? PictureQueue::kSelected
                     : distance == 1 ? PictureQueue::kInView
                                     : PictureQueue::kCars,
                     paint);
        BuildStatBars(card, car);
        BindCard(selection, card, AddItem<OrvCarItem>(card, car.id));
        watch.carBadges.emplace_back(car.id, card.badge);
    }
}

void BuildStageCarousel(GameObject* panel, SelectionWatch& watch, PictureQueue& pictures) {
    const GameCatalog& catalog = GameCatalog::Get();
    const Strip strip = BuildStrip(panel, "StageStrip", catalog.stages().size());
    auto* selection = AddSelection<OrvStageSelection>(panel, strip);
    for (const StageInfo& stage : catalog.stages()) {
        // The length is cut to whole metres, not rounded: 999.7 becomes "999 m". Being a note, it
        // also moves the price pill aside.
        const Card card = BuildCard(strip.content, "StageItem" + std::to_string(stage.id),
                                    "txt-stage-" + std::to_string(stage.id), stage.price,
                                    std::to_string(static_cast<int>(stage.length)) + " m");
        // Stages share one priority, with no preference for the selected one, unlike the cars.
        pictures.Add(PictureQueue::kStages, [picture = engine::Weak<engine::Image>(card.picture),
                                             &engine = panel->engine(), info = &stage] {
            if (picture) picture->sprite = StageThumbnail(engine, *info, kPicturePixels);
        });
        BuildStageFacts(card, stage);
        BindCard(selection, card, AddItem<OrvStageItem>(card, stage.id));
        watch.stageBadges.emplace_back(stage.id, card.badge);
        AddStageRankTag(card.root, stage.id);
    }
}

}  // namespace content
