// The tuning panel: buying a level with exactly its price, the top level, levels kept per car,
// the nitro row's price following the charges owned, a balance changed behind the rows, and
// what each row says the next level changes and a purchase gave.
#include "content/GameCatalog.h"
#include "content/home/HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/tuning/OrvNitroItem.h"
#include "screens/tuning/OrvTuneItem.h"
#include "screens/tuning/TunePreview.h"

namespace home_test {
namespace {

class TuneTest : public HomeFixture {
  protected:
    const content::GameCatalog& catalog = content::GameCatalog::Get();

    OrvTuneItem& row(const std::string& name) { return *Get<OrvTuneItem>(name); }
    bool Shown(const std::string& path) { return Element(path) != nullptr; }
    void OpenTuning() {
        OpenHome();
        Press("TabTune");
    }
    int Price(int car, TuneKey key, int level) {
        return catalog.Car(car)->TunePrices(key)[static_cast<size_t>(level)];
    }
};

TEST_F(TuneTest, ExactlyThePriceBuysTheLevelAndCoversTheNextOne) {
    data().Coin(Price(0, TuneKey::fuel, 0));
    OpenTuning();
    EXPECT_EQ(Logged("Home_TuneSelect"), 1);
    OrvTuneItem& fuel = row("RowFuel");
    EXPECT_EQ(fuel.lblLevel->text, "0/10");
    EXPECT_EQ(fuel.lblPrice->text, std::to_string(Price(0, TuneKey::fuel, 0)));
    EXPECT_FALSE(Shown("RowFuel/cover"));
    EXPECT_TRUE(Shown("RowEngine/cover")) << "dearer than the balance";
    EXPECT_FALSE(row("RowEngine").btUp->enabled());
    Press("BtnUpFuel");
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_EQ(data().GetLevelTune("fuel0"), 1);
    EXPECT_EQ(fuel.lblLevel->text, "1/10");
    EXPECT_EQ(fuel.lblPrice->text, std::to_string(Price(0, TuneKey::fuel, 1)));
    EXPECT_TRUE(Shown("RowFuel/cover"));
    EXPECT_FALSE(fuel.btUp->enabled());
    EXPECT_EQ(Logged("BT-Up-Tune-fuel0-lv-1"), 1);
    Press("BtnUpFuel");  // covered: nothing more is bought
    EXPECT_EQ(data().GetLevelTune("fuel0"), 1);
    // Coins from anywhere uncover the row at once.
    data().Coin(Price(0, TuneKey::fuel, 1));
    EXPECT_FALSE(Shown("RowFuel/cover"));
    EXPECT_TRUE(fuel.btUp->enabled());
}

TEST_F(TuneTest, TheTopLevelShowsCompleteAndNoPrice) {
    data().Coin(1000000);
    data().SetLevelTune("speed0", 10);
    OpenTuning();
    OrvTuneItem& speed = row("RowSpeed");
    EXPECT_EQ(speed.lblLevel->text, "10/10");
    EXPECT_TRUE(Shown("RowSpeed/complete"));
    EXPECT_FALSE(speed.lblPrice->enabled());
    EXPECT_FALSE(Shown("RowSpeed/cover"));
    EXPECT_FALSE(speed.btUp->enabled());
    speed.UpLevel();
    EXPECT_EQ(data().Coin(), 1000000);
    EXPECT_EQ(data().GetLevelTune("speed0"), 10);
}

// A stored level off the table (-1 showed "-1/10" and could never be bought; 15 showed
// "15/10") is shown and bought as the nearest level there is.
TEST_F(TuneTest, AStoredLevelOffTheTableIsShownAndBoughtAsTheNearestOne) {
    data().Coin(1000000);
    data().SetLevelTune("engine0", -1);
    data().SetLevelTune("speed0", 15);
    OpenTuning();
    EXPECT_EQ(row("RowEngine").lblLevel->text, "0/10");
    EXPECT_EQ(row("RowSpeed").lblLevel->text, "10/10");
    EXPECT_TRUE(Shown("RowSpeed/complete"));
    Press("BtnUpEngine");
    EXPECT_EQ(data().GetLevelTune("engine0"), 1);
    EXPECT_EQ(data().Coin(), 1000000 - Price(0, TuneKey::engine, 0));
    EXPECT_EQ(row("RowEngine").lblLevel->text, "1/10");
}

TEST_F(TuneTest, EachCarKeepsItsOwnLevelsAndPrices) {
    data().Coin(1000000);
    data().UnlockCar(1);
    OpenTuning();
    Press("BtnUpEngine");
    ASSERT_EQ(data().GetLevelTune("engine0"), 1);
    EXPECT_EQ(Logged("BT-Up-Tune-engine0-lv-1"), 1);
    Press("TabCars");
    Press("CarItem1");
    Press("TabTune");
    EXPECT_EQ(row("RowEngine").CarTuneKey(), "engine1");
    EXPECT_EQ(row("RowEngine").level, 0);
    EXPECT_EQ(row("RowEngine").lblPrice->text, std::to_string(Price(1, TuneKey::engine, 0)));
    EXPECT_FALSE(platform::Prefs().HasKey("engine1"));
    EXPECT_EQ(data().GetLevelTune("engine0"), 1);
}

TEST_F(TuneTest, TheNitroPriceFollowsTheChargesOwned) {
    const std::vector<int>& prices = catalog.nitroPrices();
    data().Coin(100000);
    data().nitroAmount(3);
    OpenTuning();
    OrvTuneItem& nitro = row("RowNitro");
    EXPECT_EQ(nitro.lblLevel->text, "Amount : 3");
    EXPECT_EQ(nitro.lblPrice->text, std::to_string(prices[3]));
    Press("BtnUpNitro");
    EXPECT_EQ(data().nitroAmount(), 4);
    EXPECT_EQ(data().Coin(), 100000 - prices[3]);
    EXPECT_EQ(nitro.lblPrice->text, std::to_string(prices[4]));
    EXPECT_EQ(Logged("BT-Buy-Nitro-4"), 1);
    // A race fires one charge; back in the garage the next charge costs the earlier price again.
    data().nitroAmount(3);
    OpenTuning();
    EXPECT_EQ(row("RowNitro").lblPrice->text, std::to_string(prices[3]));
    EXPECT_EQ(row("RowNitro").lblLevel->text, "Amount : 3");
}

TEST_F(TuneTest, ABalanceLoweredBehindTheRowsBackBuysNothing) {
    data().Coin(Price(0, TuneKey::engine, 0));
    OpenTuning();
    ASSERT_TRUE(row("RowEngine").btUp->enabled());
    // A stored setting written directly raises no coin event, so the row still offers the level.
    platform::Prefs().SetInt("ORV_COIN", 10);
    Press("BtnUpEngine");
    EXPECT_EQ(data().Coin(), 10);
    EXPECT_EQ(data().GetLevelTune("engine0"), 0);
    EXPECT_TRUE(Shown("RowEngine/cover"));
}

std::string Whole(float value) {
    return std::to_string(std::lround(value));
}

// The preview reads the car's own tables: the power and the grip in % of the stock parts, the
// full tank in seconds (100 units at 0.3 a tick), the top speed in km/h.
TEST_F(TuneTest, EachRowPreviewsTheNextLevelInThePlayersUnits) {
    data().UnlockCar(2);
    data().carSelect(2);
    data().SetLevelTune("fuel2", 3);
    data().SetLevelTune("speed2", 10);
    data().nitroAmount(2);
    OpenTuning();
    const content::CarInfo& coupe = *catalog.Car(2);
    const auto& power = coupe.engineUpgrade;
    const auto& grip = coupe.rotateUpgrade;
    const struct {
        const char* row;
        std::string text;
    } cases[] = {
        {"RowEngine", "Power 100% \u2192 " + Whole(power[1] / power[0] * 100) + "%"},
        {"RowSuspension", "Grip 100% \u2192 " + Whole(grip[1] / grip[0] * 100) + "%"},
        {"RowFuel", "Tank " + Whole(coupe.fuelUpgrade[3] * 100 / 0.3f) + " \u2192 " +
                        Whole(coupe.fuelUpgrade[4] * 100 / 0.3f) + " s"},
        {"RowSpeed", "Top speed " + Whole(coupe.speedUpgrade[10] * 3.6f) + " km/h"},  // the top
        {"RowNitro", "Charges 2 \u2192 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get<engine::Text>(std::string(c.row) + "/lblPreview")->text, c.text) << c.row;
    LocalizationManager::Instance()->SetLanguage("de");
    Frames(1);
    EXPECT_EQ(Get<engine::Text>("RowNitro/lblPreview")->text, "Ladungen 2 \u2192 3");
}

TEST_F(TuneTest, BuyingALevelShowsWhatItGaveThenTheNextStep) {
    const auto& speed = catalog.Car(0)->speedUpgrade;
    data().Coin(Price(0, TuneKey::speed, 0));
    OpenTuning();
    EXPECT_EQ(Element("RowSpeed/Effect"), nullptr) << "nothing bought yet";
    Press("BtnUpSpeed");
    ASSERT_NE(Element("RowSpeed/Effect"), nullptr);
    const long gain = std::lround(speed[1] * 3.6f) - std::lround(speed[0] * 3.6f);
    EXPECT_EQ(Get<engine::Text>("RowSpeed/Effect/lblNote")->text,
              "Top speed +" + std::to_string(gain) + " km/h");
    EXPECT_EQ(
        Get<engine::Text>("RowSpeed/lblPreview")->text,
        "Top speed " + Whole(speed[1] * 3.6f) + " \u2192 " + Whole(speed[2] * 3.6f) + " km/h");
    Seconds(1.5);
    EXPECT_EQ(Element("RowSpeed/Effect"), nullptr) << "the effect goes by itself";
    // Opening the panel again, or for another car, reads levels: it buys nothing, shows nothing.
    Press("TabCars");
    Press("TabTune");
    EXPECT_EQ(Element("RowSpeed/Effect"), nullptr);
}

}  // namespace
}  // namespace home_test
