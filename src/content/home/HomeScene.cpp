/*
 * Builds the home screen's whole object tree in code and wires it to the components that run it.
 * BuildHomeScene first puts HomeScreen, SelectionWatch and PictureQueue on the screen object, then
 * passes them down to builders that create widgets, store pointers to them in those components and
 * bind the buttons. The middle band comes before the contents of the bottom one, because it
 * creates the OrvHomeSelect whose car image the showroom supplies. Large car pictures are not
 * painted during the build: they go into the PictureQueue as jobs that fill in the sprites when
 * they run. Objects made later are drawn over earlier ones, so the order of the calls is also the
 * layering.
 */
#include "content/home/HomeScene.h"

#include <iterator>
#include <string>

#include "ads/OrvCoinVideoReward.h"
#include "content/GameCatalog.h"
#include "content/SceneSetup.h"
#include "content/engagement/RateSystemTemplate.h"
#include "content/home/Carousels.h"
#include "content/home/GarageArt.h"
#include "content/home/HomeLook.h"
#include "content/home/HomePictures.h"
#include "content/home/PictureQueue.h"
#include "content/home/RecordsTab.h"
#include "content/home/TunePanel.h"
#include "content/race/HudArt.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/home/AccountBadge.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/OrvCoinUI.h"
#include "screens/home/OrvHomeSelect.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/RisingNote.h"
#include "screens/localization/LocalizedText.h"
#include "screens/tuning/OrvTuneItem.h"
#include "screens/tuning/OrvTuneSelect.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

// The screen in three bands: the top bar, the tabs over the panel, and the showroom with the
// start button at the bottom. The middle band is centred between the other two, so it keeps
// clear of both from 4:3 (1108 x 831 canvas units) to 21:9 (1466 x 628).
constexpr float kTopBar = 84;
constexpr float kBottomBar = 150;
// Half the difference of the outer bands, since the free room between them is centred that far
// above the middle of the screen: (150 - 84) / 2 = 33 units up.
constexpr float kMiddleY = (kBottomBar - kTopBar) / 2;
constexpr Vec2 kPanel{1060, 332};
constexpr Vec2 kTab{172, 62};
constexpr float kTabGap = 12;
// The panel with the tab row and the gap on top of it: 332 + 62 + 12 = 406 units.
constexpr float kMiddleHeight = kPanel.y + kTab.y + kTabGap;
constexpr float kBandGap = 8;  // least room between two bands

constexpr Color kPanelRim = Color::Rgb(96, 118, 160, 210);
constexpr Color kPanelFace = Color::Rgb(18, 26, 46, 225);
constexpr Color kTabColor = Color::Rgb(232, 126, 34);
constexpr Color kInfoBack = Color::Rgb(12, 18, 34, 200);
constexpr Color kStageText = Color::Rgb(170, 210, 255);
constexpr Color kFacebookBlue = Color::Rgb(24, 119, 242);
constexpr Color kAppleBlack = Color::Rgb(24, 24, 28);
constexpr Color kSettingsGrey = Color::Rgb(84, 98, 128);

// ---- the garage around everything

void BuildGarage(GameObject* screen) {
    engine::Engine& engine = screen->engine();
    GameObject* garage = kit::MakeRect(screen, "Garage", {0.5f, 0.5f}, {0, 0}, {0, 0});
    kit::Stretch(garage);
    // Larger than the widest canvas (1466) and the highest (831), so no edge of the wall shows at
    // either extreme.
    kit::MakeIcon(garage, "Wall", garage::Wall(engine), {0.5f, 0.5f}, {0, 0}, {1600, 900});
    kit::MakeIcon(garage, "Ribs", garage::WallRibs(engine), {0.5f, 0.5f}, {0, 0}, {1600, 900});
    // Seams between the wall's panels.
    for (float y : {-150.0f, 150.0f})
        kit::MakePanel(garage, "Seam", {0.5f, 0.5f}, {0, y}, {1600, 4}, Color{0, 0, 0, 0.3f}, 1)
            ->raycastTarget = false;
    for (float x : {-480.0f, 0.0f, 480.0f})
        kit::MakeIcon(garage, "Lamp", garage::LampGlow(engine), {0.5f, 1}, {x, -20}, {460, 300});
}

// The floor and the stripe along the foot of the wall, under the showroom.
void BuildFloor(GameObject* room) {
    engine::Engine& engine = room->engine();
    // Positions are centres: the floor fills the lowest 160 units, and the stripe, from 155 to
    // 173, covers the line where floor and wall meet.
    kit::MakeIcon(room, "Floor", garage::Floor(engine), {0.5f, 0}, {0, 80}, {1600, 160});
    kit::MakeIcon(room, "Stripe", garage::HazardStripe(engine), {0.5f, 0}, {0, 164}, {1600, 18});
}

// ---- top bar: coins, title, login and settings

void BuildCoinCounter(GameObject* bar) {
    engine::Engine& engine = bar->engine();
    engine::Image* pill =
        kit::MakePanel(bar, "CoinPanel", {0, 1}, {24 + 140, -46}, {280, 64}, kPanelFace, 32);
    pill->raycastTarget = false;
    kit::MakeIcon(pill->gameObject(), "CoinIcon", hud::CoinIcon(engine), {0, 0.5f}, {36, 0},
                  {54, 54});
    auto* coins = pill->gameObject()->AddComponent<OrvCoinUI>();
    // OrvCoinUI works through this pointer, so the label has to be assigned here; "0" is just its
    // first text.
    coins->lblCoin =
        kit::MakeOutlinedLabel(pill->gameObject(), "lblCoin", "0", 34, {0.5f, 0.5f}, {28, 0},
                               {200, 56}, TextAnchor::MiddleCenter, palette::kGold);
}

// Coins for a video under the balance, shown only while a rewarded video is ready.
void BuildVideoCoins(GameObject* bar) {
    engine::Button* video = kit::MakeButton(bar, "BtnVideoCoins", "txt-video-coins", {0, 1},
                                            {24 + 120, -106}, {240, 40}, palette::kGold);
    FitCaption(video, 14);
    // The component sits on the bar and not on the button it is given, so hiding the button does
    // not switch off the component or its note.
    auto* reward = bar->AddComponent<OrvCoinVideoReward>();
    reward->btVideoPack = video->gameObject();
    kit::Bind(video, reward, &OrvCoinVideoReward::OnPlayVideo);
    // The coins paid rise from the button to the counter above it.
    reward->noteReward = kit::MakeRisingNote(bar, "NoteVideoCoins", {0, 1}, {24 + 120, -100},
                                             {240, 44}, 34, palette::kGold);
    // From -100 the note climbs to -44, about the middle of the coin counter at -46.
    reward->noteReward->rise = 56;
}

engine::Button* BuildRoundButton(GameObject* bar, const std::string& name, Color color,
                                 const engine::UiSprite& icon, float x) {
    // The caption tag is empty because the icon takes its place. The x is the button's centre,
    // counted from the right edge and therefore negative.
    engine::Button* button = kit::MakeButton(bar, name, "", {1, 1}, {x, -46}, {68, 68}, color);
    kit::MakeIcon(button->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, {44, 44});
    return button;
}

// Who is signed in, where the login buttons are while nobody is: picture, name and log out.
void BuildAccountBadge(GameObject* bar, HomeScreen* home) {
    constexpr Vec2 kSize{290, 64};
    constexpr float kPicture = 52;
    engine::Image* back =
        kit::MakePanel(bar, "AccountBadge", {1, 1}, {-24 - 68 - 14 - kSize.x / 2, -46}, kSize,
                       palette::kRowBack, kSize.y / 2);
    back->raycastTarget = false;
    GameObject* badge = back->gameObject();
    auto* account = badge->AddComponent<AccountBadge>();
    account->badge = badge;
    account->imgBack = kit::MakePanel(badge, "PictureBack", {0, 0.5f}, {6 + kPicture / 2, 0},
                                      {kPicture, kPicture}, palette::kBlue, kPicture / 2);
    account->imgBack->raycastTarget = false;
    account->lblInitial = kit::MakeText(account->imgBack->gameObject(), "lblInitial", "", 28,
                                        {0.5f, 0.5f}, {0, 0}, {kPicture, kPicture});
    // Made after the initial and at the same place, so a picture that is shown covers the letter.
    engine::Image* picture =
        kit::MakePanel(account->imgBack->gameObject(), "imgPicture", {0.5f, 0.5f}, {0, 0},
                       {kPicture, kPicture}, Color{1, 1, 1, 1}, 0);
    picture->raycastTarget = false;
    account->imgPicture = picture;
    constexpr float kNameLeft = 6 + kPicture + 8;
    constexpr Vec2 kLogout{104, 44};
    // What the picture and the log out button leave over: 290 - 66 - 104 - 14 = 106 units. The
    // name ends at 172 and the button starts at 178, so a change to either size moves the name
    // with it.
    constexpr float kNameWidth = kSize.x - kNameLeft - kLogout.x - 14;
    account->lblName = FitOneLine(
        kit::MakeLabel(badge, "lblAccountName", "", 22, {0, 0.5f}, {kNameLeft + kNameWidth / 2, 0},
                       {kNameWidth, 40}, TextAnchor::MiddleLeft),
        12);
    engine::Button* logout = kit::MakeButton(badge, "BtnLogout", "txt-logout", {1, 0.5f},
                                             {-8 - kLogout.x / 2, 2}, kLogout, palette::kRed);
    FitCaption(logout, 12);
    kit::Bind(logout, home, &HomeScreen::OnLogoutPress);
    // HomeScreen gets the pointer because the badge starts inactive: it shares its place with the
    // login buttons, and both must not show at once.
    home->accountBadge = account;
    badge->SetActive(false);
}

void BuildTopBar(GameObject* screen, HomeScreen* home) {
    engine::Engine& engine = screen->engine();
    GameObject* bar = kit::MakeRect(screen, "TopBar", {0.5f, 1}, {0, -kTopBar / 2}, {0, kTopBar});
    auto* rect = engine::RectTransform::Of(bar);
    // Anchored to both upper corners, the bar follows the screen's width. From then on sizeDelta.x
    // is what is added to that width, so it has to be 0.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->sizeDelta = {0, kTopBar};
    BuildCoinCounter(bar);
    BuildVideoCoins(bar);
    FitOneLine(
        kit::Localize(kit::MakeOutlinedLabel(bar, "Title", "", 54, {0.5f, 1}, {0, -46}, {440, 72},
                                             TextAnchor::MiddleCenter, palette::kGold),
                      "txtTitle"),
        30);
    // Centres are 82 units apart, a button's 68 and a gap of 14: settings at -58, Apple at -140,
    // Facebook at -222.
    kit::Bind(BuildRoundButton(bar, "BtnSettings", kSettingsGrey, garage::Gear(engine), -24 - 34),
              home, &HomeScreen::DoSettingPress);
    engine::Button* apple =
        BuildRoundButton(bar, "BtnApple", kAppleBlack, garage::AppleMark(engine), -24 - 34 - 82);
    engine::Button* facebook = BuildRoundButton(bar, "BtnFacebook", kFacebookBlue,
                                                garage::FacebookMark(engine), -24 - 34 - 164);
    // Passing home as the listener's owner ties the callback to the object that the lambda uses.
    apple->onClick.AddListener(home, [home] { home->OnClick_Apple_Signin(); });
    facebook->onClick.AddListener(home, [home] { home->OnClick_Fb_Login(); });
    home->buttonApple = apple->gameObject();
    home->buttonFacebook = facebook->gameObject();
    BuildAccountBadge(bar, home);
}

// ---- the middle: tabs over the three panels

GameObject* BuildPanelFrame(GameObject* middle) {
    // Moved down by half of the tab row and its gap, 37 units, so that panel and tabs together are
    // centred in the band: the panel spans -203 to 129, the tabs 141 to 203.
    GameObject* rim = kit::MakePanel(middle, "PanelFrame", {0.5f, 0.5f},
                                     {0, -(kTab.y + kTabGap) / 2}, kPanel, kPanelRim, 30)
                          ->gameObject();
    rim->GetComponent<engine::Image>()->raycastTarget = false;
    // Eight units smaller in both directions, which leaves a rim of 4 all round; the corner radius
    // drops by the same 4, from 30 to 26, to keep the rim even in the corners.
    kit::MakePanel(rim, "Face", {0.5f, 0.5f}, {0, 0}, kPanel - Vec2{8, 8}, kPanelFace, 26)
        ->raycastTarget = false;
    return rim;
}

GameObject* BuildTabPanel(GameObject* frame, const std::string& name, bool shown) {
    GameObject* panel = kit::MakeRect(frame, name, {0.5f, 0.5f}, {0, 0}, kPanel);
    // Only the first tab's panel starts shown, so the others do not open (and log) at start.
    panel->SetActive(shown);
    return panel;
}

// The cars' large pictures (the showroom's and the tuning panel's), the selected car's first.
void PaintLargeCarPictures(OrvHomeSelect* select, OrvTuneSelect* tune, PictureQueue& pictures) {
    const auto& cars = GameCatalog::Get().cars();
    // Car ids serve as indices here and in the tuning panel's list, so they must run from 0 to one
    // less than the number of cars.
    select->sprCarSelected.resize(cars.size());
    const int selected = OrvGameData::Instance()->carSelect();
    for (const CarInfo& car : cars) {
        // The job may run long after this function, perhaps when the screen is gone, so it holds
        // the two components weakly and stops if either has died. The plain pointer to the car
        // relies on the catalogue keeping its cars in place until then.
        auto paint = [select = engine::Weak<OrvHomeSelect>(select),
                      tune = engine::Weak<OrvTuneSelect>(tune), info = &car] {
            if (!select || !tune) return;
            // Painted once at 320 x 160 and shared by the showroom and the tuning panel; the
            // showroom shows it at 240 x 120, which is the same shape.
            const engine::UiSprite picture = CarPortrait(select->engine(), *info, 320);
            const auto id = static_cast<size_t>(info->id);
            select->sprCarSelected[id] = picture;
            tune->sprCarCollider[id] = picture;
            // Asks for the selection again, as the player may have picked another car since the
            // job was queued. If this car is the current one, selecting it once more puts the
            // fresh picture on view; otherwise storing it is enough.
            if (OrvGameData::Instance()->carSelect() != info->id) return;
            select->OnCarSelect(info->id);
            if (!tune->tuneItems.empty() && tune->tuneItems.front())
                tune->tuneItems.front()->SetCarCollider(picture);
        };
        // The priority comes from the selection at build time and affects the order of painting,
        // not what is shown.
        pictures.Add(car.id == selected ? PictureQueue::kSelected : PictureQueue::kLater, paint);
    }
}

OrvHomeSelect* BuildMiddle(GameObject* screen, HomeScreen* home, SelectionWatch& watch,
                           PictureQueue& pictures) {
    GameObject* middle = kit::MakeRect(screen, "Middle", {0.5f, 0.5f}, {0, kMiddleY},
                                       {kPanel.x, kPanel.y + kTab.y + kTabGap});
    auto* select = middle->AddComponent<OrvHomeSelect>();
    GameObject* frame = BuildPanelFrame(middle);
    // The row number of this table is the index in buttons, covers and panels alike. A new or
    // moved row must be matched by the numbered panels after the loop, or contents end up under
    // the wrong tab.
    const struct {
        const char* tab;
        const char* tag;
        const char* panel;
    } tabs[] = {{"TabCars", "txt-cars", "CarsPanel"},
                {"TabStages", "txt-stages", "StagesPanel"},
                {"TabTune", "txt-tuning", "TunePanel"},
                {"TabRecords", "txt-records", "RecordsPanel"}};
    const float tabY = (kPanel.y + kTabGap) / 2;
    constexpr int kTabs = static_cast<int>(std::size(tabs));
    for (int i = 0; i < kTabs; ++i) {
        // Centres the row around 0: four tabs 188 units apart stand at -282, -94, 94 and 282.
        const float x = (static_cast<float>(i) - (kTabs - 1) / 2.0f) * (kTab.x + 16);
        engine::Button* tab = kit::MakeButton(middle, tabs[i].tab, tabs[i].tag, {0.5f, 0.5f},
                                              {x, tabY}, kTab, kTabColor);
        tab->disabledColor = {1, 1, 1, 1};
        FitCaption(tab);  // the current tab is not pressable, yet fully lit
        kit::Bind(tab, select, &OrvHomeSelect::OnPanelSelect);
        // A dark sheet over the tab. It takes no touches, so a press still reaches the button
        // below it.
        engine::Image* cover = kit::MakePanel(tab->gameObject(), "Cover", {0.5f, 0.5f}, {0, -2},
                                              kTab + Vec2{0, 6}, Color::Rgb(10, 14, 30, 130), 22);
        cover->raycastTarget = false;
        select->buttons.emplace_back(tab);
        select->covers.emplace_back(cover->gameObject());
        select->panels.emplace_back(BuildTabPanel(frame, tabs[i].panel, i == 0));
    }
    BuildCarCarousel(select->panels[0].get(), watch, pictures);
    BuildStageCarousel(select->panels[1].get(), watch, pictures);
    // Has to come before the large pictures are queued, since their jobs write into the component
    // returned here.
    OrvTuneSelect* tune = BuildTunePanel(select->panels[2].get(), watch, pictures);
    BuildRecordsPanel(select->panels[3].get(), home);
    PaintLargeCarPictures(select, tune, pictures);
    return select;
}

// ---- the bottom: the selected car in the showroom, the selection, start

void BuildShowroom(GameObject* bottom, OrvHomeSelect* select) {
    engine::Engine& engine = bottom->engine();
    // Back to front: light, turntable, car. All three are centred on x = 200, and the car's lower
    // edge, 116 - 60 = 56, is the height of the turntable's centre, so the car stands on it.
    kit::MakeIcon(bottom, "Spot", garage::SpotLight(engine), {0, 0}, {200, 122}, {300, 170});
    kit::MakeIcon(bottom, "Turntable", garage::Turntable(engine), {0, 0}, {200, 56}, {320, 80});
    // Has no sprite yet; the image stays hidden until a queued job supplies the picture.
    select->imgCarSelected =
        HideUntilPainted(kit::MakeIcon(bottom, "imgCarSelected", {}, {0, 0}, {200, 116}, {240, 120})
                             ->GetComponent<engine::Image>());
}

void BuildSelectionInfo(GameObject* bottom, SelectionWatch& watch) {
    engine::Engine& engine = bottom->engine();
    engine::Image* back =
        kit::MakePanel(bottom, "SelectionInfo", {0, 0}, {390 + 170, 78}, {340, 122}, kInfoBack, 24);
    back->raycastTarget = false;
    GameObject* info = back->gameObject();
    auto* car =
        FitOneLine(kit::MakeLabel(info, "lblCarName", "", 30, {0.5f, 1}, {0, -26}, {320, 46}));
    // The LocalizedText is handed over, not the label, so the name can be switched by tag and
    // stays translated. The tag of car 0 is a starting value, as is the one for the stage below.
    watch.carNames.emplace_back(
        kit::Localize(car, "txt-car-0")->gameObject()->GetComponent<LocalizedText>());
    kit::MakeIcon(info, "StageFlag", hud::FinishFlag(engine), {0, 1}, {30, -64}, {30, 30});
    // A left-aligned text starts at its centre minus half its width: 185 - 135 = 50, the same left
    // edge as the caption of the best distance (115 - 65).
    auto* stage = FitOneLine(kit::MakeLabel(info, "lblStageName", "", 24, {0, 1}, {185, -64},
                                            {270, 38}, TextAnchor::MiddleLeft, kStageText));
    watch.stageNames.emplace_back(
        kit::Localize(stage, "txt-stage-0")->gameObject()->GetComponent<LocalizedText>());
    kit::MakeIcon(info, "BestStar", hud::Star(engine), {0, 1}, {30, -98}, {28, 28})
        ->GetComponent<engine::Image>()
        ->color = palette::kGold;
    FitOneLine(
        kit::Localize(kit::MakeLabel(info, "lblBestCaption", "", 22, {0, 1}, {115, -98}, {130, 36},
                                     TextAnchor::MiddleLeft, palette::kText, false),
                      "txt-best"));
    watch.lblBest = FitOneLine(kit::MakeLabel(info, "lblBest", "0 m", 24, {0, 1}, {255, -98},
                                              {140, 36}, TextAnchor::MiddleLeft, palette::kGold));
}

void BuildBottom(GameObject* screen, HomeScreen* home, OrvHomeSelect* select,
                 SelectionWatch& watch) {
    GameObject* bottom =
        kit::MakeRect(screen, "Bottom", {0.5f, 0}, {0, kBottomBar / 2}, {0, kBottomBar});
    auto* rect = engine::RectTransform::Of(bottom);
    // Stretched along the lower edge like the top bar along the upper one, with the same need to
    // reset sizeDelta afterwards.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->sizeDelta = {0, kBottomBar};
    BuildShowroom(bottom, select);
    BuildSelectionInfo(bottom, watch);
    engine::Button* start = kit::MakeButton(bottom, "BtnStart", "txt-start", {1, 0},
                                            {-24 - 150, 74}, {300, 104}, palette::kGreen);
    FitCaption(start);
    kit::Bind(start, home, &HomeScreen::DoSelectMode);
    // The scope is put on the HomeScreen's object and names the start button as its one control.
    engine::FocusScope::Add(home->gameObject(), {start});
}

// ---- the waiting panel of a login

void BuildWaitingPanel(GameObject* screen, HomeScreen* home) {
    engine::Engine& engine = screen->engine();
    GameObject* panel = engine.CreateObject("PanelWaitingLogin", screen);
    // Fills the screen object and not the scaled layout, so the backdrop leaves no strip at the
    // sides where a button could still be pressed.
    kit::Stretch(panel);
    kit::MakeBackdrop(panel);  // takes every touch while the login runs
    GameObject* ring = kit::MakeIcon(panel, "Spinner", garage::SpinnerRing(engine), {0.5f, 0.5f},
                                     {0, 30}, {96, 96});
    ring->AddComponent<Spinner>();
    FitOneLine(kit::Localize(
        kit::MakeLabel(panel, "lblWaiting", "", 32, {0.5f, 0.5f}, {0, -60}, {600, 52}),
        "txt-please-wait"));
    // The one link HomeScreen gets to this panel; the builder itself does not change whether it is
    // shown.
    home->panelWaitingFacebookLogin = panel;
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
    // The bottom screen of the stack, in the room the stack keeps above the ad banner.
    GameObject* screen = engine.CreateObject("HomeScreen", BuildScreenSetup(engine));
    kit::Stretch(screen);
    // Created ahead of the builders, which take them as arguments and fill in their fields.
    auto* home = screen->AddComponent<HomeScreen>();
    auto* watch = screen->AddComponent<SelectionWatch>();
    auto* pictures = screen->AddComponent<PictureQueue>();
    // Garage and floor hang on the screen itself, outside the layout, so they keep their full size
    // when the bands are scaled down.
    BuildGarage(screen);
    BuildFloor(screen);
    // The bands are scaled down together where the room is too low for them (21:9 with a
    // banner).
    GameObject* layout = kit::MakeRect(screen, "Layout", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    // 84 + 406 + 150 + 2 * 8 = 656 units. A canvas 628 high falls short of that, one 831 high does
    // not.
    layout->AddComponent<FitToHeight>()->minHeight =
        kTopBar + kMiddleHeight + kBottomBar + 2 * kBandGap;
    // The bottom band is drawn under the middle one (made first, filled once the tabs exist).
    GameObject* bottomLayer = kit::MakeRect(layout, "BottomLayer", {0.5f, 0.5f}, {0, 0}, {0, 0});
    kit::Stretch(bottomLayer);
    OrvHomeSelect* select = BuildMiddle(layout, home, *watch, *pictures);
    BuildBottom(bottomLayer, home, select, *watch);
    BuildTopBar(layout, home);
    // Added to the screen after the layout, so it lies above all three bands.
    BuildWaitingPanel(screen, home);
    PlaceRateSystem(engine);
}

}  // namespace content
