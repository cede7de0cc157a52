// Coins and fuel cans taken by the car's collector.
#include "CounterFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "race/ScoreItem.h"

namespace counters_test {
namespace {

class PickupTest : public CounterFixture {
  protected:
    engine::Rigidbody2D* collector = nullptr;

    /// An item at (20, 5) with its sprite and trigger, and the car's collector well away.
    ScoreItem* Item(ScoreType type) {
        GameObject* item = engine.CreateObject(type == ScoreType::Coin ? "Coin" : "Fuel");
        item->transform().localPosition = {20, 5, 0};
        item->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
        auto* trigger = item->AddComponent<engine::CircleCollider2D>();
        trigger->radius = 0.4f;
        trigger->isTrigger = true;
        auto* score = item->AddComponent<ScoreItem>();
        score->type = type;
        collector = Mover("Car", {0, 0}, {2, 2}, true, "CoinTrigger", "Collector");
        engine.Frame();
        return score;
    }
    void CollectorTo(Vec2 at) {
        collector->MovePosition(at);
        engine.Frame();
    }
};

TEST_F(PickupTest, ACoinPaysOnceThenFloatsUpFadesAndGoes) {
    StartRun(30);
    ScoreItem* coin = Item(ScoreType::Coin);
    engine::Weak<GameObject> object = coin->gameObject();
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();

    CollectorTo({20, 5});
    EXPECT_EQ(Coins(), 130);
    EXPECT_EQ(platform::Prefs().GetInt("ORV_COIN"), 130) << "stored at once";
    EXPECT_EQ(race().CoinTXT->text, "130");
    EXPECT_TRUE(coin->Fade && coin->canCompute);
    EXPECT_EQ(sprite->sortingOrder, -3);

    // Staying inside pays nothing more; the coin rises 16.1 units a second and fades.
    const float y = object->transform().position().y;
    Seconds(0.2);
    EXPECT_EQ(Coins(), 130);
    EXPECT_NEAR(object->transform().position().y - y, 16.1f * 0.2f, 0.4f);
    EXPECT_NEAR(sprite->color.a, 1 - 2.3f * 0.2f, 0.06f);
    Seconds(0.28);
    EXPECT_FALSE(object) << "gone about 0.43 s after the pickup";

    CollectorTo({0, 0});
    CollectorTo({20, 5});
    EXPECT_EQ(Coins(), 130) << "a coin that is gone pays nothing";
}

TEST_F(PickupTest, ACollectorEnteringAgainWhileTheCoinFadesIsPaidAgain) {
    StartRun();
    ScoreItem* coin = Item(ScoreType::Coin);
    coin->Score = 40;
    engine::Weak<GameObject> object = coin->gameObject();
    CollectorTo({20, 5});
    CollectorTo({0, 0});
    CollectorTo({20, 5});
    ASSERT_TRUE(object) << "still fading";
    EXPECT_EQ(Coins(), 80);
}

TEST_F(PickupTest, OnlyTheCollectorTakesAnItem) {
    StartRun(10);
    Item(ScoreType::Coin);
    // The car body's own collider and the roof pass through the coin without taking it.
    engine::Rigidbody2D* hull = Mover("Hull", {0, 0}, {2, 2}, false, "Player");
    engine::Rigidbody2D* roof = Mover("Roof", {0, 0}, {2, 2}, true, "Untagged");
    hull->MovePosition({20, 5});
    roof->MovePosition({20, 5});
    Seconds(0.5);
    EXPECT_EQ(Coins(), 10);
}

TEST_F(PickupTest, AFuelCanFillsTheTankToAHundred) {
    struct Case {
        float before;
        std::string when;
    };
    for (const Case& c : {Case{60, "at 60"}, Case{-0.2f, "during the out-of-fuel wait"}}) {
        StartRun(10);
        // The fuel ticks after steps 9, 18, 27...: the can is taken on step 20, between two.
        Seconds(0.14);
        race().TotalFuel = c.before;
        Seconds(0.2);  // a dry tank starts the out-of-fuel wait at the next tick
        EXPECT_EQ(race().isDeadFuelOnGoing(), c.before <= 0) << c.when;
        ScoreItem* can = Item(ScoreType::Fuel);
        engine::Weak<GameObject> object = can->gameObject();
        CollectorTo({20, 5});
        EXPECT_FLOAT_EQ(race().TotalFuel, 100) << c.when << ": set, not added";
        EXPECT_FALSE(race().isDeadFuelOnGoing()) << c.when;
        EXPECT_EQ(Coins(), 10) << c.when;
        Seconds(3.5);
        EXPECT_TRUE(race().isPlaying) << c.when << ": the run goes on";
        EXPECT_FALSE(object) << c.when;
    }
}

}  // namespace
}  // namespace counters_test
