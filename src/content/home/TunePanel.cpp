#include "content/home/TunePanel.h"

#include <string>
#include <utility>
#include <vector>

#include "content/GameCatalog.h"
#include "content/home/GarageArt.h"
#include "content/home/HomeLook.h"
#include "content/home/PictureQueue.h"
#include "content/home/TuneMeasures.h"
#include "content/race/HudArt.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/RisingNote.h"
#include "screens/localization/LocalizedText.h"
#include "screens/tuning/OrvNitroItem.h"
#include "screens/tuning/OrvTuneItem.h"
#include "screens/tuning/OrvTuneSelect.h"
#include "screens/tuning/TunePreview.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kRow{690, 58};
// A row in two lines: name, level and price over the next level's preview.
constexpr float kTopLine = 12;
constexpr float kPreviewLine = -14;
constexpr float kRowGap = 5;
// Rows 690 wide centred here span -175 to 515, clear of the lift's name label, which ends at -190.
constexpr float kRowsX = 170;  // centre of the rows from the panel's centre
constexpr int kPips = 10;
constexpr Vec2 kButton{150, 42};
constexpr Color kRowBack = Color::Rgb(14, 20, 38, 235);
constexpr Color kPipOn = Color::Rgb(255, 196, 40);
constexpr Color kPipOff = Color::Rgb(60, 70, 96);

// The icon is kept as a function, not a sprite, so that the table costs no painting and the queue
// can call it later.
struct RowLook {
    const char* button;
    const char* tag;
    TuneKey key;
    engine::UiSprite (*icon)(engine::Engine&);
};

engine::UiSprite FuelIcon(engine::Engine& engine) {
    return hud::FuelCanIcon(engine);
}

// Table order is the order on screen from the top, and also the order of the panel's tuneItems.
// Each button name must begin with "BtnUp", since BuildRow cuts off that many characters to name
// the row.
const RowLook kRows[] = {
    {"BtnUpEngine", "txt-tune-engine", TuneKey::engine, garage::EngineIcon},
    {"BtnUpSuspension", "txt-tune-suspension", TuneKey::suspension, garage::SuspensionIcon},
    {"BtnUpFuel", "txt-tune-fuel", TuneKey::fuel, FuelIcon},
    {"BtnUpSpeed", "txt-tune-speed", TuneKey::speed, garage::SpeedIcon},
    {"BtnUpNitro", "txt-tune-nitro", TuneKey::nitro, garage::NitroIcon},
};

// The car on its lift: the picture the first row shows, a turntable and the car's name.
engine::Image* BuildLift(GameObject* panel, SelectionWatch& watch) {
    engine::Engine& engine = panel->engine();
    kit::MakeIcon(panel, "Lift", garage::Turntable(engine), {0.5f, 0.5f}, {-350, -52}, {300, 75});
    GameObject* car = kit::MakeIcon(panel, "imgTuneCar", {}, {0.5f, 0.5f}, {-350, 24}, {300, 150});
    HideUntilPainted(car->GetComponent<engine::Image>());
    auto* name = FitOneLine(
        kit::MakeLabel(panel, "lblTuneCar", "", 28, {0.5f, 0.5f}, {-350, -112}, {320, 46}));
    watch.carNames.emplace_back(
        kit::Localize(name, "txt-car-0")->gameObject()->GetComponent<LocalizedText>());
    return car->GetComponent<engine::Image>();
}

// What the next level changes, under the name, and the effect that rises when it is bought.
TunePreview* BuildPreview(GameObject* row, OrvTuneItem* item) {
    auto* preview = row->AddComponent<TunePreview>();
    preview->row = item;
    preview->lblPreview =
        FitOneLine(kit::MakeLabel(row, "lblPreview", "", 18, {0, 0.5f}, {290, kPreviewLine},
                                  {460, 26}, TextAnchor::MiddleLeft, palette::kCaption, false),
                   12);
    return preview;
}

OrvTuneItem* BuildRow(GameObject* panel, const RowLook& look, float y, PictureQueue& pictures) {
    engine::Engine& engine = panel->engine();
    const std::string name =
        std::string("Row") + std::string(look.button).substr(std::string("BtnUp").size());
    engine::Image* back =
        kit::MakePanel(panel, name, {0.5f, 0.5f}, {kRowsX, y}, kRow, kRowBack, 20);
    back->raycastTarget = false;
    GameObject* row = back->gameObject();
    const bool nitro = look.key == TuneKey::nitro;
    OrvTuneItem* item =
        nitro ? row->AddComponent<OrvNitroItem>() : row->AddComponent<OrvTuneItem>();
    item->tuneKey = look.key;
    // The tab is not in view at start: its icons are painted over the first frames.
    engine::Image* icon =
        HideUntilPainted(kit::MakeIcon(row, "imgTune", {}, {0, 0.5f}, {32, 0}, {44, 44})
                             ->GetComponent<engine::Image>());
    pictures.Add(PictureQueue::kLater,
                 [image = engine::Weak<engine::Image>(icon), &engine, paint = look.icon] {
                     if (image) image->sprite = paint(engine);
                 });
    item->imgTune = icon;
    FitOneLine(kit::Localize(kit::MakeLabel(row, "lblName", "", 22, {0, 0.5f}, {160, kTopLine},
                                            {196, 30}, TextAnchor::MiddleLeft),
                             look.tag));
    // The nitro row writes its count in words; the other rows show pips and "level/top".
    item->lblLevel = FitOneLine(kit::MakeLabel(
        row, "lblLevel", "", 20, {0, 0.5f}, nitro ? Vec2{386, kTopLine} : Vec2{478, kTopLine},
        nitro ? Vec2{250, 30} : Vec2{70, 30},
        nitro ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter));
    if (!nitro) {
        auto* pips = row->AddComponent<TuneLevelPips>();
        pips->row = item;
        pips->on = kPipOn;
        pips->off = kPipOff;
        for (int i = 0; i < kPips; ++i)
            pips->pips.emplace_back(kit::MakePanel(row, "Pip" + std::to_string(i), {0, 0.5f},
                                                   {270 + static_cast<float>(i) * 17, kTopLine},
                                                   {13, 20}, kPipOff, 4));
    }
    engine::Button* up = kit::MakeButton(row, look.button, "", {1, 0.5f}, {-kButton.x / 2 - 6, 0},
                                         kButton, palette::kGreen);
    kit::MakeIcon(up->gameObject(), "Coin", hud::CoinIcon(engine), {0, 0.5f}, {24, 0}, {30, 30});
    item->lblPrice = kit::MakeOutlinedLabel(up->gameObject(), "lblPrice", "", 24, {0.5f, 0.5f},
                                            {16, 0}, {110, 40});
    item->btUp = up;
    GameObject* upObject = up->gameObject();
    up->onClick.AddListener(item, [item, upObject] { item->DoUpTune(upObject); });

    GameObject* complete = kit::MakePanel(row, "complete", {1, 0.5f}, {-kButton.x / 2 - 6, 0},
                                          kButton, palette::kGold, 21)
                               ->gameObject();
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(complete, "lblMax", "", 26, {0.5f, 0.5f},
                                                    {0, 0}, kButton - Vec2{12, 4}),
                             "txt-max"));
    item->complete = complete;
    engine::Image* cover =
        kit::MakePanel(row, "cover", {0.5f, 0.5f}, {0, 0}, kRow, Color::Rgb(6, 8, 16, 120), 20);
    cover->raycastTarget = false;
    item->cover = cover->gameObject();
    TunePreview* preview = BuildPreview(row, item);
    // Over the cover, which a purchase may bring back at once.
    preview->effect = kit::MakeRisingNote(row, "Effect", {1, 0.5f}, {-kButton.x - 140, 0},
                                          {260, 34}, 24, palette::kGold);
    return item;
}

// Sets the rows' price lists for the selected car each time the panel opens, before the panel
// reads the levels: the lists are the car's own, from the catalog (nitro's are everyone's).
class TunePriceBook : public engine::Component {
  public:
    std::vector<engine::Weak<OrvTuneItem>> rows;
    std::vector<engine::Weak<TunePreview>> previews;

    void OnEnable() override {
        const GameCatalog& catalog = GameCatalog::Get();
        const CarInfo* car = catalog.Car(OrvGameData::Instance()->carSelect());
        if (!car) car = catalog.Car(0);  // an unknown stored car races as car 0
        for (const auto& row : rows)
            if (row)
                row->prices = row->tuneKey == TuneKey::nitro ? catalog.nitroPrices()
                                                             : car->TunePrices(row->tuneKey);
        for (const auto& preview : previews) {
            if (!preview || !preview->row) continue;
            TuneMeasure measure = MeasureTuning(*car, preview->row->tuneKey);
            preview->values = std::move(measure.values);
            preview->unit = measure.unit;
            preview->nameTag = measure.nameTag;
        }
    }
};

}  // namespace

OrvTuneSelect* BuildTunePanel(GameObject* panel, SelectionWatch& watch, PictureQueue& pictures) {
    const GameCatalog& catalog = GameCatalog::Get();
    engine::Image* car = BuildLift(panel, watch);
    // Added before the panel, so it runs first each time the panel opens.
    auto* book = panel->AddComponent<TunePriceBook>();
    auto* select = panel->AddComponent<OrvTuneSelect>();
    select->sprCarCollider.resize(catalog.cars().size());
    float y = 2 * (kRow.y + kRowGap);
    std::vector<OrvTuneItem*> rows;
    for (const RowLook& look : kRows) {
        OrvTuneItem* row = BuildRow(panel, look, y, pictures);
        y -= kRow.y + kRowGap;
        select->tuneItems.emplace_back(row);
        book->rows.emplace_back(row);
        book->previews.emplace_back(row->GetComponent<TunePreview>());
        rows.push_back(row);
    }
    // The first row carries the car's picture, which the panel sets for the selected car; its
    // own icon stays as drawn.
    rows.front()->imgTune = car;
    return select;
}

}  // namespace content
