// Buying a locked car or stage in the popup: the price line that follows the balance, buying
// with exactly the price, a balance that is short (what is missing, the video offer, a greyed
// BUY), fast repeated taps, and a broken price label.
#include "ads/OrvTapdaqAdapter.h"
#include "base/RewardedVideos.h"
#include "content/home/HomeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/OrvPurchaseConfirmMenu.h"
#include "screens/kit/Palette.h"
#include "screens/selection/OrvCarItem.h"
#include "screens/selection/OrvStageItem.h"

namespace home_test {
namespace {

constexpr int kCar1Price = 150000;
constexpr int kStage1Price = 250000;

class PurchaseTest : public HomeFixture {
  protected:
    OrvPurchaseConfirmMenu* menu() { return Get<OrvPurchaseConfirmMenu>("PurchaseConfirm"); }
    std::string PriceLine() { return menu() ? menu()->lblPrice->text : "(no popup)"; }
    /// Opens the popup for car 1 by tapping its card.
    void OfferCar1() {
        OpenHome();
        Tap("CarItem1");
        ASSERT_EQ(Top(), "PurchaseConfirm");
        Seconds(0.5);  // the popup opens and the gate reopens
    }
};

// A rewarded video that is ready or not, as the test says.
struct VideoDouble : RewardedVideos {
    bool ready = false;
    void RequestVideo() override {}
    bool isVideoReward() override { return ready; }
    void ShowVideoAds() override {}
};

class ShortOfCoinsTest : public PurchaseTest {
  protected:
    VideoDouble videos;
    void SetUp() override {
        PurchaseTest::SetUp();
        OrvGameSystem::Instance()->tapdaqVideoRequestService = &videos;
    }
    // The doubles die before the engine: the popup must be gone by then.
    void TearDown() override { engine.LoadSceneNow("Level0"); }

    bool Shown(const std::string& name) { return Element(name) != nullptr; }
    engine::Button* Buy() { return Get<engine::Button>("BtnBuy"); }
    float BuyX() { return engine::RectTransform::Of(Element("BtnBuy"))->anchoredPosition().x; }
};

TEST_F(ShortOfCoinsTest, ShortCoinsSayHowManyGreyBuyAndOfferAVideoOnlyWhenOneIsReady) {
    const struct {
        bool videoReady;
        bool offered;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoReady ? "a video is ready" : "no video");
        videos.ready = c.videoReady;
        data().Coin(kCar1Price - 3000);
        OfferCar1();
        EXPECT_EQ(PriceLine(), "Not enough coins");
        ASSERT_TRUE(Shown("lblShort"));
        EXPECT_EQ(Get<engine::Text>("lblShort")->text, "You need 3000 more coins");
        EXPECT_FALSE(Buy()->interactable);
        EXPECT_NE(Get<engine::Image>("BtnBuy/Face")->color, kit::palette::kGreen) << "greyed";
        EXPECT_EQ(Shown("BtnPurchaseVideo"), c.offered);
        EXPECT_FLOAT_EQ(BuyX(), c.offered ? -135 : 0) << "BUY makes room for the offer";
        // A video that loads while the popup is open is offered at once.
        if (!c.videoReady) {
            videos.ready = true;
            OrvTapdaqAdapter::OnVideoLoad.Invoke(true);
            Frames(1);
            EXPECT_TRUE(Shown("BtnPurchaseVideo"));
        }
        // Coins arrive (the video paid): the offer and the line go, BUY is green again.
        data().Coin(kCar1Price);
        Frames(1);
        EXPECT_FALSE(Shown("lblShort"));
        EXPECT_FALSE(Shown("BtnPurchaseVideo"));
        EXPECT_TRUE(Buy()->interactable);
        EXPECT_EQ(Get<engine::Image>("BtnBuy/Face")->color, kit::palette::kGreen);
        EXPECT_FLOAT_EQ(BuyX(), 0);
        Press("BtnClosePurchase");
    }
}

TEST_F(PurchaseTest, ThePriceLineFollowsTheBalanceWhileThePopupIsOpen) {
    data().Coin(kCar1Price - 3);
    OfferCar1();
    EXPECT_EQ(menu()->title->text, "Unlock this car?");
    EXPECT_EQ(PriceLine(), "Not enough coins");
    Press("BtnBuy");  // short: nothing is bought, the popup stays
    EXPECT_EQ(Top(), "PurchaseConfirm");
    EXPECT_EQ(data().Coin(), kCar1Price - 3);
    EXPECT_FALSE(data().isUnlockCar(1));
    data().Coin(kCar1Price);  // coins arrive with the popup open
    EXPECT_EQ(PriceLine(), std::to_string(kCar1Price));
}

struct Purchase {
    const char* card;
    int id;
    int price;
    const char* event;
};

TEST_F(PurchaseTest, ExactlyThePriceLeavesNothingAndUnlocksAndSelectsTheEntry) {
    for (const Purchase& p : {Purchase{"CarItem1", 1, kCar1Price, "BT-Buy-CAR-1"},
                              Purchase{"StageItem1", 1, kStage1Price, "BT-Buy-STAGE-1"}}) {
        SCOPED_TRACE(p.card);
        data().Coin(p.price);
        OpenHome();
        if (std::string(p.card).rfind("Stage", 0) == 0) Press("TabStages");
        Tap(p.card);
        ASSERT_EQ(Top(), "PurchaseConfirm");
        Seconds(0.5);
        Press("BtnBuy");
        EXPECT_EQ(data().Coin(), 0);
        EXPECT_EQ(Logged(p.event), 1);
        EXPECT_EQ(Top(), "HomeScreen");
        engine::GameObject* lock = Element(std::string(p.card) + "/coverLock");
        EXPECT_EQ(lock, nullptr) << "the lock cover is hidden";
        if (p.card[0] == 'C') {
            EXPECT_TRUE(data().isUnlockCar(p.id));
            EXPECT_EQ(data().carSelect(), p.id);
        } else {
            EXPECT_TRUE(data().isUnlockStage(p.id));
            EXPECT_EQ(data().stageSelect(), p.id);
        }
    }
}

TEST_F(PurchaseTest, TheCloseButtonClosesAndLogsIt) {
    OfferCar1();
    engine::Weak<OrvPurchaseConfirmMenu> closing = menu();
    Tap("BtnClosePurchase");
    Seconds(0.15);  // closed after the short bounce; still on screen for its closing animation
    EXPECT_EQ(Top(), "HomeScreen");
    EXPECT_EQ(Logged("BT-Purchase-Close"), 1);
    ASSERT_TRUE(closing);
    closing->Close();  // once more, before it is gone: the home screen stays, nobody offers to quit
    EXPECT_EQ(Top(), "HomeScreen");
    Seconds(0.5);
    EXPECT_FALSE(closing);
    EXPECT_EQ(Element("PurchaseConfirm"), nullptr);
    EXPECT_EQ(Element("Quit-Confirm-Game"), nullptr);
}

TEST_F(PurchaseTest, TapsInQuickSuccessionBuyOnceAndNeverCloseTheHomeScreen) {
    data().Coin(3 * kCar1Price);
    OfferCar1();
    engine::GameObject* buy = Element("BtnBuy");
    menu()->OnBuyPress(buy);
    menu()->OnBuyPress(buy);  // the same frame: the gate refuses it
    Seconds(0.12);            // bought; the popup is closing
    ASSERT_EQ(data().Coin(), 2 * kCar1Price);
    // A press the gate lets through (a caller that skips it) while the popup is still on
    // screen buys nothing more and does not close what lies under the popup.
    InputManager::Instance()->EnableTouch();
    ASSERT_NE(menu(), nullptr);
    menu()->OnBuyPress(buy);
    Seconds(0.12);
    EXPECT_EQ(data().Coin(), 2 * kCar1Price);
    EXPECT_EQ(Logged("BT-Buy-CAR-1"), 1);
    Seconds(0.5);
    EXPECT_EQ(Top(), "HomeScreen");
    EXPECT_EQ(Element("Quit-Confirm-Game"), nullptr);
}

TEST_F(PurchaseTest, AnEntryWhosePriceIsNotAWholeNumberIsNotForSale) {
    data().Coin(100000);
    data().UnlockCar(1);
    data().carSelect(1);  // car 2's card is then in view
    OpenHome();
    for (const char* broken : {"80O0", "-500", "", "99999999999"}) {
        SCOPED_TRACE(broken);
        Get<OrvCarItem>("CarItem2")->lblPrice->text = broken;
        Tap("CarItem2");
        ASSERT_EQ(Top(), "PurchaseConfirm");
        Seconds(0.5);
        EXPECT_EQ(PriceLine(), "-");
        Press("BtnBuy");
        EXPECT_EQ(data().Coin(), 100000);
        EXPECT_FALSE(data().isUnlockCar(2));
        Press("BtnClosePurchase");
        Seconds(0.3);
    }
    EXPECT_EQ(log.Count("the price of CarItem2"), 1) << "reported once";
}

}  // namespace
}  // namespace home_test
