/*
 * Builds the purchase popup's object tree in code and hands the pieces that change to
 * OrvPurchaseConfirmMenu on the root. Registration stores the build function under the prefab
 * path, and a build then runs from the title down through picture, price, balance and shortage
 * line to the button row. The title, price and shortage texts start empty and are reached through
 * the menu's fields, so a field left unset here puts its piece out of the menu's reach. Separate
 * components get the balance label, the video button and the layout of the button row.
 */
#include "content/home/PurchaseConfirmTemplate.h"

#include "ads/OrvCoinVideoReward.h"
#include "content/home/GarageArt.h"
#include "content/home/HomeLook.h"
#include "content/home/PictureQueue.h"
#include "content/race/HudArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/home/OrvCoinUI.h"
#include "screens/home/OrvPurchaseConfirmMenu.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Icons.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"
#include "screens/kit/Popup.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kPanel{600, 560};
constexpr Vec2 kBottomButton{240, 84};
constexpr Color kShortText = Color::Rgb(255, 140, 110);
constexpr Color kRibbon = Color::Rgb(40, 104, 200);
constexpr Color kFrame = Color::Rgb(196, 220, 246);
constexpr Color kCaption = Color::Rgb(200, 214, 240);

void BuildPurchaseConfirm(GameObject& root) {
    engine::Engine& engine = root.engine();
    GameObject* panel = kit::MakePopup(root, kPanel);
    auto* menu = root.AddComponent<OrvPurchaseConfirmMenu>();

    GameObject* ribbon =
        kit::MakePanel(panel, "TitleBar", {0.5f, 1}, {0, -58}, {420, 78}, kRibbon, 39)
            ->gameObject();
    ribbon->GetComponent<engine::Image>()->raycastTarget = false;
    menu->title = FitOneLine(
        kit::MakeOutlinedLabel(ribbon, "lblTitle", "", 36, {0.5f, 0.5f}, {0, 2}, {396, 70}), 18);

    engine::Image* frame =
        kit::MakePanel(panel, "Frame", {0.5f, 1}, {0, -195}, {360, 190}, kFrame, 22);
    frame->raycastTarget = false;
    // There is no picture yet, so the image starts clear and turns opaque in a LateUpdate once it
    // has a valid sprite. Its 340 x 170 box leaves a border of 10 inside the 360 x 190 frame.
    menu->imgCar = HideUntilPainted(
        kit::MakeIcon(frame->gameObject(), "imgCar", {}, {0.5f, 0.5f}, {0, 0}, {340, 170})
            ->GetComponent<engine::Image>());
    GameObject* unlock = kit::MakePanel(frame->gameObject(), "unlock", {1, 1}, {-16, -16}, {48, 48},
                                        palette::kGreen, 24)
                             ->gameObject();
    kit::MakeIcon(unlock, "Tick", garage::Tick(engine), {0.5f, 0.5f}, {0, 0}, {32, 32});
    menu->unlock = unlock;

    GameObject* price = kit::MakeRect(panel, "PriceLine", {0.5f, 1}, {0, -326}, {460, 56});
    kit::MakeIcon(price, "Coin", hud::CoinIcon(engine), {0, 0.5f}, {30, 0}, {48, 48});
    menu->lblPrice =
        FitOneLine(kit::MakeOutlinedLabel(price, "lblPrice", "", 40, {0.5f, 0.5f}, {28, 0},
                                          {390, 56}, TextAnchor::MiddleCenter, palette::kGold),
                   20);

    // The balance, live: the price line above switches as soon as it reaches the price.
    GameObject* balance = kit::MakeRect(panel, "Balance", {0.5f, 1}, {0, -376}, {460, 36});
    // The three pieces of this line meet without overlapping: the caption ends at x 30 (-70 +
    // 100), the coin covers 36 to 64, and the amount starts at 65 (150 - 85).
    FitOneLine(
        kit::Localize(kit::MakeLabel(balance, "lblCoinsCaption", "", 24, {0.5f, 0.5f}, {-70, 0},
                                     {200, 36}, TextAnchor::MiddleRight, kCaption, false),
                      "txt-coins"));
    kit::MakeIcon(balance, "Coin", hud::CoinIcon(engine), {0.5f, 0.5f}, {50, 0}, {28, 28});
    auto* coins = balance->AddComponent<OrvCoinUI>();
    coins->lblCoin = kit::MakeLabel(balance, "lblCoin", "", 24, {0.5f, 0.5f}, {150, 0}, {170, 34},
                                    TextAnchor::MiddleLeft, palette::kText);

    // While coins are short: how many, and coins for a video beside BUY when one is ready.
    menu->lblShort = FitOneLine(kit::MakeLabel(panel, "lblShort", "", 26, {0.5f, 1}, {0, -420},
                                               {540, 38}, TextAnchor::MiddleCenter, kShortText),
                                16);
    // The offer and the button inside it are separate objects: the menu holds the outer one, the
    // reward component the inner one. The reward sits on the outer object, so switching the button
    // off does not switch off the component that controls it.
    GameObject* offer = kit::MakeRect(panel, "VideoOffer", {0.5f, 0}, {135, 64}, kBottomButton);
    engine::Button* video = kit::MakeButton(offer, "BtnPurchaseVideo", "txt-video-coins",
                                            {0.5f, 0.5f}, {0, 0}, kBottomButton, palette::kGold);
    FitCaption(video, 14);
    auto* reward = offer->AddComponent<OrvCoinVideoReward>();
    reward->btVideoPack = video->gameObject();
    kit::Bind(video, reward, &OrvCoinVideoReward::OnPlayVideo);
    menu->videoOffer = offer;

    // Built in the middle, BUY reaches x 120, while the video button starts at 15 (135 - 120). The
    // two would overlap as built, so BuyRowLayout below is given both.
    engine::Button* buy = kit::MakeButton(panel, "BtnBuy", "txt-buy", {0.5f, 0}, {0, 64},
                                          kBottomButton, palette::kGreen);
    FitCaption(buy);
    GameObject* buyObject = buy->gameObject();
    // OnBuyPress takes the pressed object, hence a lambda where the video button can use
    // kit::Bind. The captured pointers belong to this same popup.
    buy->onClick.AddListener(menu, [menu, buyObject] { menu->OnBuyPress(buyObject); });
    menu->btBuy = buy;
    auto* row = panel->AddComponent<BuyRowLayout>();
    row->buy = engine::RectTransform::Of(buyObject);
    row->video = video->gameObject();
    engine::Button* close = kit::MakeCloseButton(panel, "BtnClosePurchase", {1, 1}, {-40, -40}, 60);
    GameObject* closeObject = close->gameObject();
    close->onClick.AddListener(menu, [menu, closeObject] { menu->OnClosePressed(closeObject); });
    engine::FocusScope::Add(&root, {buy, video, close});
}

}  // namespace

void RegisterPurchaseConfirmTemplate(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/PurchaseConfirm", BuildPurchaseConfirm);
}

}  // namespace content
