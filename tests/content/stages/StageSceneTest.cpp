// The stage scenes as the game loads them: what every stage carries, what the stage loader
// hands the race manager and which car and can set it picks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StageFixture.h"
#include "content/GameCatalog.h"
#include "content/TerrainGenerator.h"
#include "data/OrvGameData.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/log.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "race/ItemSpawner.h"
#include "race/SmoothFollow2D.h"

namespace {

using testing_support::StageFixture;

// The catalogue's answer is dereferenced unchecked, so id must be a stage it holds; the tests here
// pass 0 to 3.
const content::StageInfo& Stage(int id) {
    return *content::GameCatalog::Get().Stage(id);
}

class StageSceneTest : public StageFixture {
  protected:
    // The car choice is stored before the load because the stage loader reads it while it builds
    // the scene. No frame runs here, so a test that needs the objects' own start calls
    // engine.Frame() itself. A failed ASSERT leaves this helper but not the calling test.
    void Load(int stageId, int car = 0) {
        OrvGameData::Instance()->carSelect(car);
        ASSERT_TRUE(engine.LoadSceneNow("Level" + std::to_string(stageId)));
    }
    // Looked up anew on each call, since tests load several stages in a row and a kept pointer
    // would belong to an earlier scene. It needs a loaded stage: the result is dereferenced
    // unchecked.
    ItemSpawner& spawner() { return *engine.FindObjectOfType<ItemSpawner>(); }
};

TEST_F(StageSceneTest, EveryStageCarriesItsGroundCameraPickupsAndFinish) {
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE("Level" + std::to_string(id));
        const content::StageInfo& info = Stage(id);
        Load(id);
        engine.Frame();

        engine::GameObject* ground = engine.FindWithTag("Ground");
        ASSERT_NE(ground, nullptr);
        auto* chain = ground->GetComponent<engine::ChainCollider2D>();
        ASSERT_NE(chain, nullptr);
        EXPECT_FLOAT_EQ(chain->friction, info.friction);
        // Left to right, from behind the start to past the finish (the end walls aside).
        for (size_t i = 2; i + 1 < chain->points.size(); ++i)
            ASSERT_GT(chain->points[i].x, chain->points[i - 1].x);
        // The loop above leaves out the first and last points, which belong to the end walls: with
        // six points it compares pairs 1-2, 2-3 and 3-4. Those two outer points are checked here,
        // so the ground has to start before x = 0 and end after the finish.
        EXPECT_LT(chain->points.front().x, 0);
        EXPECT_GT(chain->points.back().x, info.length);
        // The stage's factor scales the usual -9.81; a factor of 0.5 would give -4.905. The
        // tolerance absorbs float rounding.
        EXPECT_NEAR(engine::PhysicsWorld::Of(engine)->gravity().y, -9.81f * info.gravityScale,
                    1e-4f);

        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->GetComponent<SmoothFollow2D>(), nullptr);

        const auto coins = engine.FindGameObjectsWithTag("Coin");
        // The cast drops the fraction: a 1000 m stage with a coin spacing of 30 gives 33, so at
        // least 34 coins must exist.
        EXPECT_GT(coins.size(), static_cast<size_t>(info.length / info.coinSpacing));
        for (engine::GameObject* coin : coins) {
            auto* trigger = coin->GetComponent<engine::CircleCollider2D>();
            // The pointer is tested first, so a coin without a circle collider fails the assertion
            // and isTrigger is not read through null.
            ASSERT_TRUE(trigger && trigger->isTrigger);
        }

        ASSERT_NE(engine.FindObjectOfType<ItemSpawner>(), nullptr);
        for (engine::GameObject* set : {spawner().itemForCar0.get(), spawner().itemForCar3.get(),
                                        spawner().itemForCar5.get()}) {
            ASSERT_NE(set, nullptr);
            // With three cans or more the loop below has at least two neighbouring pairs to
            // compare. Cans must stand strictly left to right in child order, because the
            // spawner's item list follows that order.
            ASSERT_GE(set->childCount(), 3u);
            for (size_t i = 1; i < set->childCount(); ++i)
                EXPECT_GT(set->GetChild(i)->transform().position().x,
                          set->GetChild(i - 1)->transform().position().x);
            for (engine::GameObject* can : set->children()) EXPECT_EQ(can->tag, "Fuel");
        }

        engine::GameObject* gate = engine.Find("FinishGate");
        ASSERT_NE(gate, nullptr);
        EXPECT_FLOAT_EQ(gate->transform().position().x, info.length);
        auto* box = gate->GetComponent<engine::Collider3D>();
        ASSERT_TRUE(box && box->isTrigger);
        engine::GameObject* panel = gate->Find("FinishPanel");
        ASSERT_NE(panel, nullptr);
        // The panel is found through its parent although it is switched off; at the start of a
        // race it must exist but stay hidden.
        EXPECT_FALSE(panel->activeSelf());

        const engine::Vec3 start = engine.Find("PointStart")->transform().position();
        EXPECT_FLOAT_EQ(start.x, 0);
        // The terrain is generated again from the stage's own parameters, so this relies on the
        // generator giving the same ground for the same input. With ground at 2.0 and a start
        // point at 2.3 the gap is 0.3 m, inside the allowed range of 0 to 0.5 m, both ends
        // excluded.
        const float above = start.y - content::HeightAt(content::GenerateTerrain(info.terrain), 0);
        EXPECT_GT(above, 0);
        EXPECT_LT(above, 0.5f);
    }
}

TEST_F(StageSceneTest, TheRaceManagerCarriesTheStagesValuesNotTheTemplates) {
    // Stage 1's values all differ from the template's defaults (3700 m, 30000 coins).
    const content::StageInfo& info = Stage(1);
    Load(1);
    auto* manager = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    // The plain name is expected, without the "(Clone)" ending that the created car's root
    // carries.
    EXPECT_EQ(manager->gameObject()->name, "GameManager");
    EXPECT_EQ(manager->transform().localScale, engine::Vec3(1, 1, 1));
    EXPECT_EQ(manager->transform().localPosition, engine::Vec3(0, 0, 0));
    engine.Frame();  // the race manager's own start has run
    // Compared after the frame, so a start routine that put other values back would be caught here
    // as well.
    EXPECT_FLOAT_EQ(manager->levelLength, info.length);
    EXPECT_EQ(manager->winnerAwardedCoins, info.winnerAwardedCoins);
    EXPECT_EQ(manager->levelReachBonuss, info.levelBonus);
}

TEST_F(StageSceneTest, TheCarStandsAtTheStartAndTheCameraFollowsItsBody) {
    for (int car : {0, 3, 5}) {
        SCOPED_TRACE(car);
        Load(0, car);
        engine::GameObject* body = engine.FindWithTag("Player");
        ASSERT_NE(body, nullptr);
        engine::GameObject* root = body->parent();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, "Car" + std::to_string(car) + "(Clone)");
        EXPECT_EQ(root->GetChild(0), body);
        // No frame has run since the load, so gravity has not moved the car and the positions can
        // be compared exactly.
        EXPECT_EQ(root->transform().position(), engine.Find("PointStart")->transform().position());
        EXPECT_EQ(engine::Camera::main()->GetComponent<SmoothFollow2D>()->target.get(), body);
    }
}

TEST_F(StageSceneTest, ACarWithNoTemplateIsReportedOnceAndCarZeroIsUsedForEverything) {
    OrvGameData* data = OrvGameData::Instance();
    // The two different bests, 120 for car 0 and 900 for car 9, let the last checks tell whose
    // record the race manager received.
    data->SetCarMaxDistance(0, 0, 120);
    data->SetCarMaxDistance(9, 0, 900);
    platform::LogCapture log;
    Load(0, 9);
    EXPECT_EQ(log.Count("no car template for SelectedCar 9"), 1);
    engine::GameObject* body = engine.FindWithTag("Player");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parent()->name, "Car0(Clone)");
    // The stored choice itself is changed to 0, so code that reads it later agrees with the car on
    // the track.
    EXPECT_EQ(data->carSelect(), 0);
    // Car 0's cans, and car 0's best.
    EXPECT_TRUE(spawner().itemForCar0->activeSelf());
    EXPECT_FALSE(spawner().itemForCar5->activeSelf());
    engine.Frame();
    EXPECT_FLOAT_EQ(engine.FindObjectOfType<GameManager>()->maxDistanceReact, 120);
    // This counts any line with the word, not just the full message above, so a second report
    // during the frame would raise it to 2.
    EXPECT_EQ(log.Count("SelectedCar"), 1);
}

TEST_F(StageSceneTest, TheLoaderAppliesTheTuningOfTheCreatedCar) {
    // Untuned, every table is read at its first entry and the air balance at its last.
    const content::CarInfo& car = *content::GameCatalog::Get().Car(0);
    Load(0);
    auto* drive = engine.FindObjectOfType<CarController>();
    ASSERT_NE(drive, nullptr);
    EXPECT_FLOAT_EQ(drive->motorPower, car.engineUpgrade.at(0));
    EXPECT_FLOAT_EQ(drive->RotateBalance, car.rotateBalanceUpgrade.at(10));
    EXPECT_FLOAT_EQ(engine.FindObjectOfType<GameManager>()->FuelTime, car.fuelUpgrade.at(0));

    // The key joins the part's name and the car's number. The loader applies tuning while loading,
    // so the stage is loaded again and the controller looked up afresh; level 2 then reads the
    // table's third entry.
    OrvGameData::Instance()->SetLevelTune("engine0", 2);
    Load(0);
    EXPECT_FLOAT_EQ(engine.FindObjectOfType<CarController>()->motorPower, car.engineUpgrade.at(2));
}

TEST_F(StageSceneTest, EachCarDrivesWithItsCanSetOrTheNearestLowerOne) {
    struct Case {
        int car;
        int set;  // 0, 3 or 5
    };
    // Cars 1 and 2 fall back to set 0 and car 4 to set 3, as no set carries their own number.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 3}, Case{4, 3}, Case{5, 5}}) {
        SCOPED_TRACE(c.car);
        Load(2, c.car);
        engine::GameObject* sets[] = {spawner().itemForCar0.get(), spawner().itemForCar3.get(),
                                      spawner().itemForCar5.get()};
        // Turns the set's number into its place in the array: 0 gives 0, 3 gives 1 and 5 gives 2.
        // Case{4, 3} therefore expects sets[1], which is itemForCar3.
        engine::GameObject* used = sets[c.set == 0 ? 0 : c.set == 3 ? 1 : 2];
        // Exactly one set may be active; a second one would leave extra cans on the track.
        for (engine::GameObject* set : sets) EXPECT_EQ(set->activeSelf(), set == used);
        ASSERT_EQ(spawner().fuelItems.size(), used->childCount());
        for (size_t i = 0; i < used->childCount(); ++i)
            EXPECT_EQ(spawner().fuelItems[i].get(), used->GetChild(i));
        // With the car still at the start, the nearest item is the leftmost can, which is child 0.
        EXPECT_EQ(spawner().FirstItemNearly(), used->GetChild(0));
    }
}

TEST_F(StageSceneTest, TheMoonsGravityStaysOnTheMoon) {
    Load(3);
    EXPECT_NEAR(engine::PhysicsWorld::Of(engine)->gravity().y, -9.81f * Stage(3).gravityScale,
                1e-4f);
    // Loaded directly because Load builds names that begin with "Level". Both checks ask the same
    // engine's physics world, so a gravity left over from the stage would show here.
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    EXPECT_NEAR(engine::PhysicsWorld::Of(engine)->gravity().y, -9.81f, 1e-4f);
}

TEST_F(StageSceneTest, AFrameDrawsOnlyTheTrackNearTheCamera) {
    Load(3);         // the longest stage
    engine.Frame();  // the first frame shows everything; the culling starts with the next
    engine.Frame();
    int drawn = 0, total = 0;
    for (auto* coin : engine.FindGameObjectsWithTag("Coin")) {
        ++total;
        // Culling switches off the sprite renderer and not the object, so a hidden coin is still
        // found by its tag and counted in total.
        drawn += coin->GetComponent<engine::SpriteRenderer>()->enabled() ? 1 : 0;
    }
    // The lower bound on total gives the next check its meaning: fewer than 40 drawn proves
    // culling only when far more coins exist.
    EXPECT_GT(total, 300);
    EXPECT_LT(drawn, 40);
}

}  // namespace
