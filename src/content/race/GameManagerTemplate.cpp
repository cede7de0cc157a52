/*
 * Builds the race display as one template: pedals, dials, nitro button, gauges, pause button,
 * notices and driving tips. BuildRaceHud puts a GameManager on the root first; most of the
 * builders it then calls take that component, read starting values from it and store pointers to
 * their widgets in its fields. The parts hang under one room object, which is registered with the
 * ad banner component so that they can give way together. The notices are hidden objects with
 * clips, gathered in an OrvCounterManager that the race reaches through its counterManager field.
 */
#include "content/race/GameManagerTemplate.h"

#include <string>

#include "ads/OrvBannerCanvasPixelBase.h"
#include "content/home/HomeLook.h"
#include "content/race/DrivingHintPanel.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "race/FocusPause.h"
#include "race/GameManager.h"
#include "race/OrvCounterManager.h"
#include "race/OrvMonitorControl.h"
#include "race/OrvSliderUI.h"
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
using engine::Vec3;
namespace palette = kit::palette;

// The display draws under the screens the stack opens (their canvas has order 10).
constexpr int kHudSortingOrder = 5;
// The two fuel colours also stand in for the pedals' pictures when those are not there; see
// BuildPedal.
constexpr Color kFuelOk = Color::Rgb(96, 206, 72);
constexpr Color kFuelLow = Color::Rgb(234, 60, 46);
constexpr Color kDistanceFill = Color::Rgb(64, 176, 255);

// Touches are off, so a stack of discs lets a press through; BuildNitro turns them on again for
// the one disc that has to take it.
engine::Image* Disc(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    float diameter, Color color) {
    GameObject* object = kit::MakeRect(parent, name, anchor, position, {diameter, diameter});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::UiSprites::Circle(parent->engine(), diameter / 2);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A bar the player reads but cannot drag: dark track, a fill that follows the slider, and a
// sheen along its top.
OrvSliderUI* MakeBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size, float maxValue, float value) {
    engine::Image* track =
        kit::MakePanel(parent, name, anchor, position, size, palette::kRowBack, size.y / 2);
    track->raycastTarget = false;
    GameObject* bar = track->gameObject();
    // The fill area is inset by 3 units all round, so a 28-high bar has a fill 22 high. Callers
    // pick their fill radius as half of that: 11 for the fuel gauge, 8 for the 22-high distance
    // bar.
    GameObject* area = kit::MakeStretched(bar, "FillArea");
    auto* areaRect = area->GetComponent<engine::RectTransform>();
    areaRect->SetOffsetMin({3, 3});
    areaRect->SetOffsetMax({-3, -3});
    // Fill has no picture of its own. Callers find it by the path "FillArea/Fill" and put their
    // pictures under it, so neither name can change alone.
    GameObject* fill = kit::MakeStretched(area, "Fill");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->interactable = false;
    // A slider that is not interactable shows its disabled tint; plain white leaves the bar's
    // colours as they are.
    slider->disabledColor = {1, 1, 1, 1};
    // The maximum goes in before the value, so the value is placed against this bar's range and
    // not the default one.
    slider->SetMaxValue(maxValue);
    slider->SetValue(value);
    auto* ui = bar->AddComponent<OrvSliderUI>();
    ui->slider = slider;
    return ui;
}

// Grows from the given scale to 1.12 at 0.16 s and settles at 1 by 0.28 s, with the alpha full by
// 0.14 s. Scale and alpha both have a key at time 0, so the clip starts right even after FadeOut
// has left the banner small and transparent.
engine::AnimationClip PopIn(const std::string& name, float from) {
    engine::AnimationClip clip(name);
    clip.Scale(0, {from, from, 1}).Scale(0.16f, {1.12f, 1.12f, 1}).Scale(0.28f, {1, 1, 1});
    clip.Alpha(0, 0).Alpha(0.14f, 1);
    return clip;
}

// Shrinks to three quarters while fading, over the given seconds. The banner ends transparent, but
// nothing in the clip switches its object off.
engine::AnimationClip FadeOut(const std::string& name, float seconds) {
    engine::AnimationClip clip(name);
    clip.Scale(0, {1, 1, 1}).Scale(seconds, {0.75f, 0.75f, 1});
    clip.Alpha(0, 1).Alpha(seconds, 0);
    return clip;
}

// A banner: a hidden object with a clip player and a group its clips fade.
engine::ClipPlayer* MakeBanner(GameObject* parent, const std::string& name, Vec2 anchor,
                               Vec2 position, Vec2 size) {
    GameObject* banner = kit::MakeRect(parent, name, anchor, position, size);
    banner->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* player = banner->AddComponent<engine::ClipPlayer>();
    // Hidden from the start; callers go on adding labels and clips to the banner after this.
    banner->SetActive(false);
    return player;
}

// ---- the display, top left to bottom right

void BuildCoins(GameObject* hud, GameManager* race) {
    // At x 140 and 240 wide, the pill starts 20 units from the left edge, the same margin as the
    // fuel panel and the next-fuel pill below it.
    GameObject* panel =
        kit::MakePanel(hud, "CoinPanel", {0, 1}, {140, -46}, {240, 60}, palette::kPanel, 30)
            ->gameObject();
    kit::MakeIcon(panel, "CoinIcon", hud::CoinIcon(hud->engine()), {0, 0.5f}, {32, 0}, {50, 50});
    race->CoinTXT = kit::MakeOutlinedLabel(panel, "CoinTXT", "0", 32, {0, 0.5f}, {140, 0},
                                           {160, 52}, TextAnchor::MiddleLeft, palette::kGold);
}

void BuildFuel(GameObject* hud, GameManager* race) {
    GameObject* panel =
        kit::MakePanel(hud, "FuelPanel", {0, 1}, {180, -116}, {320, 58}, palette::kPanel, 29)
            ->gameObject();
    kit::MakeIcon(panel, "FuelIcon", hud::FuelCanIcon(hud->engine()), {0, 0.5f}, {34, 0}, {36, 44});
    // The gauge runs to 100 and starts at the race's TotalFuel, so the GameManager has to exist
    // before this is called.
    OrvSliderUI* gauge =
        MakeBar(panel, "FuelSlider", {0, 0.5f}, {182, 0}, {240, 28}, 100, race->TotalFuel);
    GameObject* fill = gauge->gameObject()->Find("FillArea/Fill");
    // Green while there is fuel to spare, red from a fifth of the tank down.
    gauge->sliderOff.push_back({kit::MakeFill(fill, "FillOk", kFuelOk, 11)->gameObject(), 20});
    gauge->sliderOn.push_back({kit::MakeFill(fill, "FillLow", kFuelLow, 11)->gameObject(), 20});
    // Both colours hang under the same fill, with red the later and so upper one; it starts hidden
    // to leave the green in view.
    gauge->sliderOn.back().go->SetActive(false);
    kit::MakePanel(fill, "Sheen", {0.5f, 1}, {0, -6}, {0, 8}, Color{1, 1, 1, 0.28f}, 4)
        ->raycastTarget = false;
    // The sheen was made with width 0. With its anchors at the fill's two upper corners, that
    // width becomes a difference from the fill's own, so the sheen spans the fill and shortens
    // with it.
    fill->Find("Sheen")->GetComponent<engine::RectTransform>()->SetAnchors({0, 1}, {1, 1});
    race->FuelSlider = gauge;

    GameObject* next =
        kit::MakePanel(hud, "NextFuel", {0, 1}, {90, -172}, {140, 40}, palette::kPanel, 20)
            ->gameObject();
    kit::MakeIcon(next, "NextFuelIcon", hud::FuelCanIcon(hud->engine()), {0, 0.5f}, {24, 0},
                  {22, 27});
    race->FuelTXT = kit::MakeOutlinedLabel(next, "FuelTXT", "", 24, {0, 0.5f}, {88, 0}, {90, 36},
                                           TextAnchor::MiddleLeft);
    // The race gets the whole pill besides its label, so that icon and text can be shown or hidden
    // together.
    race->NextFuelPill = next;
    next->SetActive(false);  // until a can is near enough to say how far
}

void BuildDistance(GameObject* hud, GameManager* race) {
    race->DistanceTXT =
        kit::MakeOutlinedLabel(hud, "DistanceTXT", "0M", 46, {0.5f, 1}, {0, -40}, {360, 60});
    // The bar's range is levelLength as the race component holds it at this moment.
    OrvSliderUI* bar =
        MakeBar(hud, "DitanceSlider", {0.5f, 1}, {0, -92}, {560, 22}, race->levelLength, 0);
    GameObject* fill = bar->gameObject()->Find("FillArea/Fill");
    kit::MakeFill(fill, "FillDistance", kDistanceFill, 8);
    race->DitanceSlider = bar;
    GameObject* track = bar->gameObject();
    kit::MakeIcon(track, "FinishFlag", hud::FinishFlag(hud->engine()), {1, 0.5f}, {12, 16},
                  {32, 36});

    // The pin, like the pennant below, is anchored to the track's left end, so its x offset reads
    // as a length along the 560-unit bar: 280 is half way.
    GameObject* best = kit::MakeRect(track, "imgBestDistance", {0, 0.5f}, {0, 0}, {8, 34});
    auto* pin = kit::RoundedFill(best->AddComponent<engine::Image>(), 4);
    pin->color = Color::Rgb(255, 255, 255);
    pin->raycastTarget = false;
    kit::Localize(kit::MakeOutlinedLabel(best, "lblBest", "", 14, {0.5f, 0}, {0, -10}, {60, 18}),
                  "txt-best");
    best->SetActive(false);
    race->imgBestDistance = best->GetComponent<engine::RectTransform>();

    // The pennant's pole stands on the bar at the target's distance.
    GameObject* target = kit::MakeIcon(track, "imgLevelTarget", hud::TargetFlag(hud->engine()),
                                       {0, 0.5f}, {0, 0}, {30, 34});
    auto* targetRect = target->GetComponent<engine::RectTransform>();
    // The pivot moves to the pole's foot: 0.125 of 30 is 3.75 units from the left, and 0.05 of 34
    // is 1.7 from the bottom. The position is set afterwards because it places the pivot; -6 puts
    // the foot a little under the bar's middle line.
    targetRect->pivot = {0.125f, 0.05f};
    targetRect->SetAnchoredPosition({0, -6});
    target->SetActive(false);
    race->imgLevelTarget = targetRect;
}

void BuildPause(GameObject* hud, GameManager* race) {
    engine::Button* pause =
        kit::MakeButton(hud, "BtnPause", "", {1, 1}, {-58, -52}, {76, 76}, palette::kBlue);
    GameObject* button = pause->gameObject();
    // Two bars make the pause sign in place of a caption. They ignore touches, so the press lands
    // on the button itself.
    for (float x : {-10.0f, 10.0f})
        kit::MakePanel(button, "Bar", {0.5f, 0.5f}, {x, 0}, {12, 34}, palette::kText, 5)
            ->raycastTarget = false;
    pause->onClick.AddListener(race, [race, button] { race->OnPausePress(button); });
}

// A held pedal; the car's input panel binds its press and release.
void BuildPedal(GameObject* hud, const std::string& name, const std::string& imageName, bool gas) {
    // Gas and brake mirror each other. The top edge is at 120 + 93.5, about 214, and the bubbles
    // in DrivingHintPanel.cpp are placed just above it, so a change of size or height here has to
    // be carried there.
    GameObject* pedal =
        kit::MakeRect(hud, name, {gas ? 1.0f : 0.0f, 0}, {gas ? -100.0f : 100.0f, 120}, {140, 187});
    GameObject* picture = kit::MakeStretched(pedal, imageName);
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = hud::Pedal(hud->engine(), gas);
    // Without a picture the pedal becomes a flat green or red block, so the player can still see
    // where to press.
    if (!image->sprite.valid()) image->color = gas ? kFuelOk : kFuelLow;
    auto* button = pedal->AddComponent<engine::Button>();
    // The button is on the pedal object and the picture on its child, so the picture has to be
    // named as the target graphic.
    button->targetGraphic = image;
}

OrvMonitorControl* BuildDial(GameObject* hud, const std::string& name, const std::string& caption,
                             float x) {
    GameObject* dial =
        kit::MakeIcon(hud, name, hud::DialFace(hud->engine()), {0.5f, 0}, {x, 64}, {200, 112});
    // The hub is a share of the dial's face: 0.107 of 112 is 12 units above the lower edge, in the
    // middle. Caption, needle and hub discs are anchored to it, so a new face picture needs just
    // this value changed to keep them in place.
    const Vec2 hub{0.5f, 0.107f};
    kit::Localize(kit::MakeOutlinedLabel(dial, "Caption", "", 15, hub, {0, 26}, {120, 20},
                                         TextAnchor::MiddleCenter, Color::Rgb(200, 214, 240)),
                  caption);
    GameObject* needle =
        kit::MakeIcon(dial, "Needle", hud::Needle(hud->engine()), hub, {0, 0}, {82, 15});
    auto* needleRect = needle->GetComponent<engine::RectTransform>();
    // The needle turns about its pivot. At 0.925 of its 82 units, about 76 lie left of the hub and
    // 6 right of it, so unturned it points left. The position is set again to bring the new pivot
    // onto the hub.
    needleRect->pivot = {0.925f, 0.5f};
    needleRect->SetAnchoredPosition({0, 0});
    // The discs come after the needle so that they cover the point it turns on.
    Disc(dial, "Hub", hub, {0, 0}, 22, Color::Rgb(230, 234, 244));
    Disc(dial, "HubCap", hub, {0, 0}, 12, Color::Rgb(60, 66, 84));
    auto* monitor = dial->AddComponent<OrvMonitorControl>();
    monitor->arrow = needle;
    monitor->max = monitor->maxAngle;  // full scale until the car's tuning sets its share
    return monitor;
}

void BuildNitro(GameObject* hud, GameManager* race) {
    GameObject* nitro = kit::MakeRect(hud, "btNitro", {1, 0}, {-248, 92}, {104, 104});
    // This local does not get in the way of the namespace: C++ looks up a name before :: among
    // namespaces and types, so engine::Image still works below.
    engine::Engine& engine = hud->engine();
    // The darker lip is as large as the face but 5 units lower, so a crescent of it shows
    // underneath and gives the button depth.
    Disc(nitro, "Lip", {0.5f, 0.5f}, {0, -5}, 104, Color::Rgb(22, 70, 150));
    engine::Image* face = Disc(nitro, "Face", {0.5f, 0.5f}, {0, 0}, 104, Color::Rgb(48, 132, 236));
    // Disc switched touches off; the face needs them back, as it is the button's target graphic.
    face->raycastTarget = true;
    Disc(nitro, "Ring", {0.5f, 0.5f}, {0, 0}, 84, Color::Rgb(90, 170, 255));
    kit::MakeIcon(nitro, "Flame", hud::Flame(engine), {0.5f, 0.5f}, {0, 2}, {48, 60});
    Disc(nitro, "Badge", {1, 1}, {-12, -12}, 38, palette::kRed);
    race->lblNitroCounter =
        kit::MakeOutlinedLabel(nitro, "lblNitroCounter", "0", 22, {1, 1}, {-12, -12}, {38, 38});
    auto* button = nitro->AddComponent<engine::Button>();
    button->targetGraphic = face;
    race->btNitro = button;  // the car's input panel binds its click to the race's Nitro

    auto* clips = nitro->AddComponent<engine::ClipPlayer>();
    engine::AnimationClip use("nitro_use");
    // The clip ends at 0.9 of full size and nitro_reset starts from there, so the two join without
    // a jump, and the button stays slightly small between them.
    use.Scale(0, {1, 1, 1}).Scale(0.1f, {1.3f, 1.3f, 1}).Scale(0.35f, {0.9f, 0.9f, 1});
    engine::AnimationClip reset("nitro_reset");
    reset.Scale(0, {0.9f, 0.9f, 1}).Scale(0.15f, {1.15f, 1.15f, 1}).Scale(0.35f, {1, 1, 1});
    clips->AddClip(std::move(use));
    clips->AddClip(std::move(reset));
    race->animNitro = clips;
}

// ---- the banner board
//
// The car is held at 30 % across and half way up the screen, and the road it is about to drive
// runs on from there to the right, so the notices keep to the sky above the car and to the
// right-hand edge beyond the road ahead: the level notices in a row under the distance bar,
// the new record, air time, flips and landings in a column down the right edge, low fuel beside the
// next can's distance. Every place is taken from the top of the screen, which keeps it clear
// of the car on every window shape (the car stands lower on a taller screen).

// Where the notices sit, canvas units: (x from the anchor, y down from the top edge), size.
struct NoticePlace {
    Vec2 anchor;
    Vec2 position;
    Vec2 size;
};
constexpr float kEdgeInset = 24;  // the column's gap to the screen's right edge
// The level and bonus notices share one centre, so they would cover each other if shown together.
// The level notice begins 110 units down (144 - 34), 7 below the distance bar.
constexpr NoticePlace kLevelPlace{{0.5f, 1}, {-20, -144}, {520, 68}};
constexpr NoticePlace kBonusPlace{{0.5f, 1}, {-20, -144}, {480, 60}};
// The centre is the inset plus half the width: -24 - 180 = -204 puts the right side of this
// 360-wide notice 24 units from the edge. Down the column the places span 112 to 184, 190 to 294,
// 302 to 406 and 414 to 490, so a taller notice means moving those under it.
constexpr NoticePlace kRecordPlace{{1, 1}, {-kEdgeInset - 180, -148}, {360, 72}};
constexpr NoticePlace kAirPlace{{1, 1}, {-kEdgeInset - 150, -242}, {300, 104}};
constexpr NoticePlace kFlipPlace{{1, 1}, {-kEdgeInset - 150, -354}, {300, 104}};
constexpr NoticePlace kLandingPlace{{1, 1}, {-kEdgeInset - 150, -452}, {300, 76}};
constexpr NoticePlace kFuelLowPlace{{0, 1}, {258, -172}, {176, 44}};

engine::ClipPlayer* MakeNotice(GameObject* board, const std::string& name,
                               const NoticePlace& place) {
    return MakeBanner(board, name, place.anchor, place.position, place.size);
}

// The air-time and flip banners: two lines, the stunt and its coins.
struct StuntBanner {
    engine::ClipPlayer* clips;
    engine::Text* label;
};

// The air-time, flip and landing banners: the stunt and its coins, beside the stunt's mark
// when it has one.
StuntBanner MakeStuntBanner(GameObject* board, const std::string& name, const NoticePlace& place,
                            const engine::UiSprite* mark = nullptr, int fontSize = 34) {
    engine::ClipPlayer* banner = MakeNotice(board, name, place);
    GameObject* b = banner->gameObject();
    kit::MakePanel(b, "Back", {0.5f, 0.5f}, {0, 0}, place.size, palette::kPanel, 26)
        ->raycastTarget = false;
    Vec2 labelAt{0, 0};
    Vec2 labelSize = place.size - Vec2{10, 4};
    if (mark) {
        // For the 104-high flip place the mark is 84 across. The label gives up 84 + 8 = 92 units
        // of width and moves right by half of that, 46, which keeps its right end where it was.
        const float side = place.size.y - 20;
        kit::MakeIcon(b, name + "Mark", *mark, {0, 0.5f}, {14 + side / 2, 0}, {side, side});
        labelAt.x = (side + 8) / 2;
        labelSize.x -= side + 8;
    }
    engine::Text* label =
        kit::MakeOutlinedLabel(b, "lbl" + name, "", fontSize, {0.5f, 0.5f}, labelAt, labelSize,
                               TextAnchor::MiddleCenter, palette::kGold);
    // The air, flip and landing banners use the same clip names; each has its own player, so the
    // names do not collide.
    banner->AddClip(PopIn("lblFlipCounter_In", 0.4f));
    banner->AddClip(FadeOut("lblFlipCounter_Out", 0.2f));
    return {banner, label};
}

void BuildStuntBanners(GameObject* board, OrvCounterManager* counters) {
    engine::Engine& engine = board->engine();
    const StuntBanner air = MakeStuntBanner(board, "OnAirCounter", kAirPlace);
    counters->animAir = air.clips;
    counters->lblOnAirCounter = air.label;
    // MakeStuntBanner reads the mark through a pointer during the call and does not store that
    // pointer, so a local is enough here.
    const engine::UiSprite flipMark = hud::FlipMark(engine);
    const StuntBanner flip = MakeStuntBanner(board, "FlipCounter", kFlipPlace, &flipMark);
    counters->animFlip = flip.clips;
    counters->lblFlipCounter = flip.label;
    const engine::UiSprite landingMark = hud::LandingMark(engine);
    const StuntBanner landing = MakeStuntBanner(board, "Landing", kLandingPlace, &landingMark, 30);
    FitOneLine(landing.label, 18);
    counters->animLanding = landing.clips;
    counters->lblLanding = landing.label;
}

void BuildBanners(GameObject* hud, GameManager* race) {
    GameObject* board = kit::MakeStretched(hud, "CounterManager");
    auto* counters = board->AddComponent<OrvCounterManager>();
    engine::Engine& engine = hud->engine();

    engine::ClipPlayer* record = MakeNotice(board, "NewRecord", kRecordPlace);
    GameObject* r = record->gameObject();
    kit::MakePanel(r, "Back", {0.5f, 0.5f}, {0, 0}, kRecordPlace.size, palette::kGold, 36)
        ->raycastTarget = false;
    // The stars stand 148 units either side of the middle (180 - 32), and the label between them
    // gets 2 * 148 - 40 = 256.
    const float starX = kRecordPlace.size.x / 2 - 32;
    for (float x : {-starX, starX}) {
        auto* star = kit::MakeIcon(r, "Star", hud::Star(engine), {0.5f, 0.5f}, {x, 2}, {44, 44});
        star->GetComponent<engine::Image>()->color = Color::Rgb(255, 250, 220);
    }
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(r, "lblNewRecord", "", 38, {0.5f, 0.5f}, {0, 0},
                                                    {2 * starX - 40, 60}),
                             "txt-new-record"),
               24);
    // The record notice has a pop-in clip but no fade-out clip, unlike the level and bonus notices
    // below.
    record->AddClip(PopIn("lblNewRecord", 0.3f));
    counters->animNewRecord = record;

    engine::ClipPlayer* target = MakeNotice(board, "LevelTarget", kLevelPlace);
    GameObject* t = target->gameObject();
    const Vec2 level = kLevelPlace.size;
    kit::MakePanel(t, "Edge", {0.5f, 0.5f}, {0, 0}, level, palette::kPanelEdge, 34)->raycastTarget =
        false;
    // Twelve less each way leaves a 6-unit edge, and the radius goes from 34 to 28 to match.
    kit::MakePanel(t, "Back", {0.5f, 0.5f}, {0, 0}, level - Vec2{12, 12}, palette::kPanel, 28)
        ->raycastTarget = false;
    counters->lblLevelTarget =
        FitOneLine(kit::MakeOutlinedLabel(t, "lblLevelTarget", "", 32, {0.5f, 0.5f}, {0, 0},
                                          level - Vec2{40, 12}),
                   20);
    target->AddClip(PopIn("lblBonus_In", 0.6f));
    target->AddClip(FadeOut("lblBonus_Out", 0.2f));
    // A third clip for the same notice: a stronger pop, from 0.3 of full size where lblBonus_In
    // starts at 0.6.
    target->AddClip(PopIn("lblNewRecord", 0.3f));
    counters->animLevelTarget = target;

    engine::ClipPlayer* bonus = MakeNotice(board, "LevelBonus", kBonusPlace);
    counters->lblLevelBonus =
        kit::MakeOutlinedLabel(bonus->gameObject(), "lblLevelBonus", "", 40, {0.5f, 0.5f}, {0, 0},
                               kBonusPlace.size, TextAnchor::MiddleCenter, palette::kGold);
    bonus->AddClip(PopIn("lblBonus_In", 0.6f));
    bonus->AddClip(FadeOut("lblBonus_Out", 0.2f));
    counters->animBonus = bonus;

    engine::ClipPlayer* fuelLow = MakeNotice(board, "FuelLow", kFuelLowPlace);
    GameObject* f = fuelLow->gameObject();
    kit::MakePanel(f, "Back", {0.5f, 0.5f}, {0, 0}, kFuelLowPlace.size, palette::kRed, 22)
        ->raycastTarget = false;
    FitOneLine(kit::Localize(kit::MakeOutlinedLabel(f, "lblFuelLow", "", 26, {0.5f, 0.5f}, {0, 0},
                                                    kFuelLowPlace.size - Vec2{12, 4}),
                             "txt-fuel-low"),
               16);
    // The first and last keys are equal, so the loop repeats each 0.7 s without a jump. It dims to
    // a quarter and not to nothing, which keeps the warning in sight throughout.
    engine::AnimationClip blink("fuellow");
    blink.loop = true;
    blink.Alpha(0, 1).Alpha(0.35f, 0.25f).Alpha(0.7f, 1);
    blink.Scale(0, {1, 1, 1}).Scale(0.35f, {1.06f, 1.06f, 1}).Scale(0.7f, {1, 1, 1});
    fuelLow->AddClip(std::move(blink));
    fuelLow->AddClip(FadeOut("fuellow_out", 0.4f));
    counters->animFuelLow = fuelLow;

    BuildStuntBanners(board, counters);
    // Handed over last, once the labels and players above are filled in.
    race->counterManager = counters;
}

void BuildRaceHud(GameObject& root) {
    root.name = "GameManager";
    kit::AddCanvas(root, kHudSortingOrder);
    // Has to come before the builders: they write into this component, and the fuel and distance
    // bars read their starting values from it.
    auto* race = root.AddComponent<GameManager>();
    root.AddComponent<FocusPause>();
    // The display gives up the ad banner's strip while the pause or an end screen shows one.
    GameObject* room = kit::MakeStretched(&root, "Room");
    root.AddComponent<OrvBannerCanvasPixelBase>()->panels.emplace_back(
        engine::RectTransform::Of(room));

    BuildPedal(room, "BtnBrake", "imgBreak", false);
    BuildPedal(room, "BtnGas", "imgGas", true);
    race->rpmMonitor = BuildDial(room, "rpmMonitor", "txt-speed", -116);
    race->boostMonitor = BuildDial(room, "boostMonitor", "txt-power", 116);
    BuildNitro(room, race);
    BuildCoins(room, race);
    BuildFuel(room, race);
    BuildDistance(room, race);
    BuildPause(room, race);
    BuildBanners(room, race);
    // Built last, so the tips come after the pedals and the rest of the display in the room and
    // lie over them.
    BuildDrivingHint(room);
}

}  // namespace

// Ties the builder to the path the race display is asked for by; the path has to match its users.
void RegisterGameManagerTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UI/GameManager", BuildRaceHud);
}

}  // namespace content
