// What the garage's cards tell the player: each car's four bars from its data, scaled over
// every car, and each stage's best distance and targets reached from the stored records.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/GameCatalog.h"
#include "content/home/CarStats.h"
#include "content/home/HomeFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace home_test {
namespace {

using content::CarInfo;
using content::CarStats;
using content::kLeastBar;

CarInfo Car(float topSpeed, float friction, float fuelTick, float comY) {
    CarInfo car;
    car.speedUpgrade = {topSpeed};
    car.wheels.friction = friction;
    car.fuelUpgrade = {fuelTick};
    car.centerOfMass = {0, comY};
    return car;
}

TEST(CarStatsTest, BarsRunFromTheLeastToTheMostOfTheCars) {
    // The starter's wheels: ground 1.848 m under the body centre, half the wheelbase 1.608 m.
    const std::vector<CarInfo> cars = {Car(10, 1.2f, 0.2f, -0.8f), Car(20, 1.5f, 0.1f, 0.2f),
                                       Car(15, 1.3f, 0.15f, -0.24f)};
    const struct {
        size_t car;
        CarStats bars;
    } cases[] = {
        {0, {kLeastBar, kLeastBar, 1, 1}},
        {1, {1, 1, kLeastBar, kLeastBar}},
        {2, {0.6f, kLeastBar + 0.8f / 3, 0.6f, 0}},  // stability checked below
    };
    for (const auto& c : cases) {
        const CarStats bars = content::RateCar(cars[c.car], cars);
        EXPECT_NEAR(bars.speed, c.bars.speed, 1e-5) << c.car;
        EXPECT_NEAR(bars.grip, c.bars.grip, 1e-5) << c.car;
        EXPECT_NEAR(bars.fuel, c.bars.fuel, 1e-5) << c.car;
        if (c.car < 2) {
            EXPECT_NEAR(bars.stability, c.bars.stability, 1e-5) << c.car;
        }
    }
    // A centre of mass 1.608 m over the ground on a 3.216 m wheelbase tips at 45 degrees.
    EXPECT_NEAR(content::MeasureCar(cars[2]).stability, 45, 1e-3);
    const CarStats middle = content::RateCar(cars[2], cars);
    EXPECT_GT(middle.stability, kLeastBar);
    EXPECT_LT(middle.stability, 1);
    // One car alone, or cars all alike, fill every bar.
    EXPECT_EQ(content::RateCar(cars[0], {cars[0]}), (CarStats{1, 1, 1, 1}));
}

// The shipped cars: every bar follows its measure from the car data, the best car at a thing
// fills the bar and the worst gets the stub.
TEST(CarStatsTest, TheShippedCarsBarsFollowTheirData) {
    engine::Engine engine;
    const std::vector<CarInfo>& cars = content::GameCatalog::Get().cars();
    ASSERT_GE(cars.size(), 2u);
    const std::function<float(const CarInfo&)> measures[] = {
        [](const CarInfo& c) { return c.speedUpgrade.front(); },
        [](const CarInfo& c) { return c.wheels.friction; },
        [](const CarInfo& c) { return c.fuelUpgrade.front(); },
        [](const CarInfo& c) {
            const float ground = c.wheels.rear.y - c.wheels.radius;
            return (c.wheels.front.x - c.wheels.rear.x) / 2 / (c.centerOfMass.y - ground);
        },
    };
    float CarStats::*bars[] = {&CarStats::speed, &CarStats::grip, &CarStats::fuel,
                               &CarStats::stability};
    for (size_t k = 0; k < std::size(bars); ++k) {
        for (const CarInfo& a : cars) {
            const float barA = content::RateCar(a, cars).*bars[k];
            EXPECT_GE(barA, kLeastBar - 1e-6) << a.name << " " << k;
            EXPECT_LE(barA, 1 + 1e-6) << a.name << " " << k;
            for (const CarInfo& b : cars) {
                const float barB = content::RateCar(b, cars).*bars[k];
                if (measures[k](a) > measures[k](b) + 1e-6) {
                    EXPECT_GT(barA, barB) << k;
                }
            }
        }
        const auto [least, most] = std::minmax_element(
            cars.begin(), cars.end(),
            [&](const CarInfo& a, const CarInfo& b) { return measures[k](a) < measures[k](b); });
        EXPECT_NEAR(content::RateCar(*most, cars).*bars[k], 1, 1e-5) << k;
        EXPECT_NEAR(content::RateCar(*least, cars).*bars[k], kLeastBar, 1e-5) << k;
    }
}

class GarageCardsTest : public HomeFixture {
  protected:
    float Fill(const std::string& path) {
        engine::GameObject* fill = Element(path + "/FillArea/Fill");
        return fill ? engine::RectTransform::Of(fill)->anchorMax.x : -1;
    }
    std::string Text(const std::string& path) {
        auto* label = Get<engine::Text>(path);
        return label ? label->text : "(none)";
    }
};

TEST_F(GarageCardsTest, EveryCarCardShowsItsFourBars) {
    OpenHome();
    const std::vector<CarInfo>& cars = content::GameCatalog::Get().cars();
    for (const CarInfo& car : cars) {
        const std::string card = "CarItem" + std::to_string(car.id) + "/Bar";
        const CarStats bars = content::RateCar(car, cars);
        EXPECT_FLOAT_EQ(Fill(card + "Speed"), bars.speed) << car.name;
        EXPECT_FLOAT_EQ(Fill(card + "Grip"), bars.grip) << car.name;
        EXPECT_FLOAT_EQ(Fill(card + "Fuel"), bars.fuel) << car.name;
        EXPECT_FLOAT_EQ(Fill(card + "Stability"), bars.stability) << car.name;
    }
    EXPECT_EQ(Text("CarItem1/lblStability"), "Stability") << "a locked car shows its bars too";
}

TEST_F(GarageCardsTest, AStageCardShowsTheBestOfAnyCarAndTheTargetsReached) {
    const content::StageInfo& desert = *content::GameCatalog::Get().Stage(1);
    const int targets = static_cast<int>(desert.levelBonus.size());
    data().SetCarMaxDistance(0, 1, 812.7f);
    data().SetCarMaxDistance(3, 1, 1934.2f);
    data().SetCarMaxDistance(3, 0, 3000);  // another stage's
    data().SetLevelStageReactDistance(1, 2);
    data().SetLevelStageReactDistance(2, targets + 4);  // a stored count past the last target
    OpenHome();
    Press("TabStages");
    EXPECT_EQ(Text("StageItem1/lblBest"), "1934 m");
    EXPECT_EQ(Text("StageItem1/lblTargets"), "2/" + std::to_string(targets));
    EXPECT_EQ(Text("StageItem0/lblBest"), "3000 m");
    EXPECT_EQ(Text("StageItem3/lblBest"), "0 m") << "never driven";
    EXPECT_EQ(Text("StageItem3/lblTargets"),
              "0/" + std::to_string(content::GameCatalog::Get().Stage(3)->levelBonus.size()));
    const size_t snowTargets = content::GameCatalog::Get().Stage(2)->levelBonus.size();
    EXPECT_EQ(Text("StageItem2/lblTargets"),
              std::to_string(snowTargets) + "/" + std::to_string(snowTargets));
    // A race later, the card opened again shows the new record.
    data().SetCarMaxDistance(5, 1, 2500);
    Press("TabCars");
    Press("TabStages");
    EXPECT_EQ(Text("StageItem1/lblBest"), "2500 m");
}

}  // namespace
}  // namespace home_test
