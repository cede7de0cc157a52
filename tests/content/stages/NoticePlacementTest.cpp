// The race's notices (air time, flips, the level target and its bonus, a new record, low fuel)
// never hide the car or the road just ahead of it: over a race driven by the autopilot on every
// stage, with every car and on three window shapes, each frame with a notice up compares the
// notice's rectangle on the screen with the one the car's pictures cover, stretched forward by
// a fifth of the screen. The notices the autopilot's runs may never earn (flips, a record, low
// fuel, a level completed) are raised every few seconds, so each is measured against the car in
// the air and on the ground.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StageFixture.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "race/GameManager.h"
#include "race/OrvCounterManager.h"
#include "screens/stack/StackManager.h"
#include "support/ScreenBox.h"

namespace {

using Box = testing_support::ScreenBox;

// Every picture of the car (body, driver, wheels) through the camera.
Box CarBox(engine::GameObject* body, const engine::Camera& camera) {
    engine::GameObject* car = body;
    while (car->parent()) car = car->parent();
    Box box;
    for (auto* sprite : car->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Vec2 size = sprite->sprite.size;
        const engine::Vec2 low{-sprite->sprite.pivot.x * size.x, -sprite->sprite.pivot.y * size.y};
        for (engine::Vec2 corner :
             {low, low + engine::Vec2{size.x, 0}, low + size, low + engine::Vec2{0, size.y}}) {
            const engine::Vec2 world = sprite->transform().TransformPoint(corner);
            const engine::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, 0});
            box.Add({screen.x, screen.y});
        }
    }
    return box;
}

struct Case {
    const char* stage;
    int car;
    int width, height;
};

class NoticePlacementTest : public testing_support::StageFixture,
                            public ::testing::WithParamInterface<Case> {
  protected:
    NoticePlacementTest() {
        bot = true;
        width = GetParam().width;
        height = GetParam().height;
    }
};

TEST_P(NoticePlacementTest, NoNoticeCoversTheCarOrTheRoadAhead) {
    OrvGameData* data = OrvGameData::Instance();
    data->UnlockCar(GetParam().car);
    data->carSelect(GetParam().car);
    engine.LoadSceneNow(GetParam().stage);
    Run(2);
    OrvCounterManager* board = GameManager::Instance()->counterManager.get();
    ASSERT_NE(board, nullptr);
    const std::vector<std::pair<const char*, engine::Weak<engine::ClipPlayer>>> notices = {
        {"air time", board->animAir},
        {"flip", board->animFlip},
        {"level target", board->animLevelTarget},
        {"level bonus", board->animBonus},
        {"new record", board->animNewRecord},
        {"low fuel", board->animFuelLow}};
    std::vector<int> shown(notices.size(), 0);
    int covered = 0;
    std::string first;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame % 240 == 100) board->ShowFlipCounter("FLIP");
        if (frame % 300 == 150) board->ShowAirCounter(1);
        if (frame % 600 == 300) board->ShowNewRecord();
        if (frame % 900 == 450) board->ShowFuelLow();
        if (frame % 900 == 800) board->HideFuelLow();
        if (frame % 1200 == 600) board->ShowLevelComplete(9, 100, 0);
        Run(1);
        if (StackManager::Instance()->PeekWindow()->name != "GameManager") break;  // run over
        engine::GameObject* body = engine.FindWithTag("Player");
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(body && camera);
        Box ahead = CarBox(body, *camera);
        ahead.right += camera->pixelWidth() / 5;
        for (size_t i = 0; i < notices.size(); ++i) {
            engine::GameObject* notice =
                notices[i].second ? notices[i].second->gameObject() : nullptr;
            if (!notice || !notice->activeInHierarchy()) continue;
            ++shown[i];
            if (!Box::Of(notice).Overlaps(ahead)) continue;
            if (first.empty())
                first =
                    std::string(notices[i].first) + " at " + std::to_string(frame / 60.0) + " s";
            ++covered;
        }
    }
    for (size_t i = 0; i < notices.size(); ++i)
        EXPECT_GT(shown[i], 30) << notices[i].first << " was up for a moment at least";
    EXPECT_EQ(covered, 0) << "notice frames over the car or the road ahead; the first: " << first;
}

std::vector<Case> Cases() {
    // Each stage with two cars (the six spread over them), each at 16:9, 4:3 and 21:9.
    std::vector<Case> cases;
    const char* stages[] = {"Level0", "Level1", "Level2", "Level3"};
    const int cars[][2] = {{0, 3}, {1, 5}, {2, 4}, {3, 4}};
    for (int s = 0; s < 4; ++s)
        for (int car : cars[s])
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1680, 720}})
                cases.push_back({stages[s], car, w, h});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StagesCarsAndScreens, NoticePlacementTest, ::testing::ValuesIn(Cases()));

}  // namespace
