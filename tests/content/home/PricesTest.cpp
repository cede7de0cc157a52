// The garage's prices as the data gives them: one list per tuning row per car, the nitro list,
// and what a broken list becomes.
#include <gtest/gtest.h>

#include "content/GameCatalog.h"
#include "engine/core/Engine.h"
#include "platform/log.h"

namespace {

using content::GameCatalog;

// What a row gets when its list is missing or broken: the starter car's.
const std::vector<int>& Default(TuneKey key) {
    // Static, so the returned reference stays valid after the call, and every comparison uses the
    // same default-built car.
    static const content::CarInfo starter;
    return starter.TunePrices(key);
}

// Pastes both arguments into the JSON as they are: carFields must begin with a comma and top must
// end with one. With neither, the text is {"cars": [{"name": "A"}]}.
GameCatalog CarsWith(const std::string& carFields, const std::string& top = "") {
    return GameCatalog::FromJson("", "{" + top + R"("cars": [{"name": "A")" + carFields + "}]}");
}

TEST(PricesTest, EachTuningRowOfEachCarHasItsOwnList) {
    engine::Engine engine;  // the shipped catalog is read once for the engine's run
    const GameCatalog& shipped = GameCatalog::Get();
    // Stops the test here if there are fewer than two cars, because both are dereferenced next.
    ASSERT_GE(shipped.cars().size(), 2u);
    const content::CarInfo& a = *shipped.Car(0);
    const content::CarInfo& b = *shipped.Car(1);
    EXPECT_NE(a.TunePrices(TuneKey::engine), b.TunePrices(TuneKey::engine));
    EXPECT_NE(a.TunePrices(TuneKey::engine), a.TunePrices(TuneKey::fuel));
    for (const content::CarInfo& car : shipped.cars())
        for (TuneKey key : {TuneKey::engine, TuneKey::suspension, TuneKey::fuel, TuneKey::speed})
            EXPECT_EQ(car.TunePrices(key).size(), 10u) << car.name;
    EXPECT_EQ(shipped.nitroPrices().size(), 10u);
    const GameCatalog own = CarsWith(R"(, "tunePrices": {"engine": [5, 6], "speed": [0]})",
                                     R"("nitroPrices": [7, 8, 9],)");
    EXPECT_EQ(own.Car(0)->TunePrices(TuneKey::engine), (std::vector<int>{5, 6}));
    // Zero is a valid price and is kept, and a list may be shorter than ten steps.
    EXPECT_EQ(own.Car(0)->TunePrices(TuneKey::speed), std::vector<int>{0});
    EXPECT_EQ(own.Car(0)->TunePrices(TuneKey::suspension), Default(TuneKey::suspension))
        << "a row left out";
    EXPECT_EQ(own.nitroPrices(), (std::vector<int>{7, 8, 9}));
}

TEST(PricesTest, ABrokenListIsReportedAndGetsTheDefault) {
    struct Case {
        const char* list;
        std::vector<int> expected;
        const char* report;
    };
    const std::vector<int> eleven = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // One bad entry discards the whole list: [100, -5, 300] gives the default and does not keep
    // 100 and 300. A list that is merely too long is cut instead, so eleven steps leave 1 to 10.
    const Case cases[] = {
        {"[100, -5, 300]", Default(TuneKey::fuel), "needs a list of whole numbers of coins"},
        {"[]", Default(TuneKey::fuel), "needs a list of whole numbers of coins"},
        {R"(["cheap"])", Default(TuneKey::fuel), "has the wrong type"},
        {"[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]", std::vector<int>(eleven.begin(), eleven.end() - 1),
         "has more than 10 steps"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a report from an earlier list cannot satisfy this one.
        platform::LogCapture log;
        const GameCatalog catalog =
            CarsWith(std::string(R"(, "tunePrices": {"fuel": )") + c.list + "}");
        EXPECT_EQ(catalog.Car(0)->TunePrices(TuneKey::fuel), c.expected) << c.list;
        // The report must name the row as well as the reason, as in "fuel" has more than 10 steps.
        EXPECT_TRUE(log.Contains(std::string("\"fuel\" ") + c.report)) << c.list;
    }
}

}  // namespace
