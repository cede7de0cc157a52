// The ghost in the whole game, in this process: the best run of the car on the stage drives
// beside the next race as pictures alone, stops where that run ended, and stays away once
// the settings' ghost switch is off, a setting that outlives the game.
#include <gtest/gtest.h>

#include <optional>

#include "app/desktop/DesktopFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "replay/RaceGhost.h"
#include "replay/ReplayStore.h"
#include "screens/settings/GhostButton.h"
#include "support/TempDir.h"

namespace {

using desktop_test::GameSession;

replay::RaceGhost& Ghost(GameSession& game) {
    return *game.engine.GetModule<replay::RaceGhost>();
}

// Four seconds of gas on the first stage, left for a new race: the run is kept as the best,
// with its ghost track.
void KeepAShortBestRun(GameSession& game) {
    game.engine.LoadSceneNow("Level0");
    game.Seconds(1);
    game.runner.hooks().pedal("gas", true);
    game.Seconds(3);
    game.engine.LoadSceneNow("Level0");
    game.Frames(2);
}

float IconAlpha(GameSession& game) {
    engine::GameObject* button = engine::UiModule::Of(game.engine)->FindElement("BtnGhost");
    engine::GameObject* icon = button ? button->Find("Icon") : nullptr;
    return icon ? icon->GetComponent<engine::Image>()->color.a : -1;
}

TEST(GhostTest, TheGhostIsPicturesAloneAndStopsWhereItsRunEnded) {
    testing_support::TempDir dir;
    GameSession game(dir.path().string(), "Home");
    KeepAShortBestRun(game);
    std::string why;
    const auto track = replay::ReadBestGhost(dir.path().string(), 0, 0, &why);
    ASSERT_TRUE(track) << why;
    ASSERT_GT(track->endStep, 100);

    engine::GameObject* body = Ghost(game).body();
    ASSERT_NE(body, nullptr) << "the second race has the first one's ghost";
    int pictures = 0;
    for (const char* name : {"GhostBody", "GhostRearWheel", "GhostFrontWheel"}) {
        engine::GameObject* part = game.engine.Find(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->GetComponent<engine::Collider2D>(), nullptr) << name << " touches nothing";
        EXPECT_EQ(part->GetComponent<engine::Rigidbody2D>(), nullptr) << name;
        const auto* picture = part->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_LT(picture->color.a, 1) << name << " is see-through";
        ++pictures;
    }
    EXPECT_EQ(pictures, 3);

    game.Seconds(2);
    const float halfway = body->transform().position().x;
    EXPECT_GT(halfway, track->poses.front().x + 1) << "the ghost drives off on its own";
    game.Seconds(4);  // past the end of the four-second run
    const auto end = track->poses.back();
    EXPECT_NEAR(body->transform().position().x, end.x, 0.01f);
    EXPECT_NEAR(body->transform().position().y, end.y, 0.01f);
    game.Seconds(2);
    EXPECT_NEAR(body->transform().position().x, end.x, 0.01f) << "and stays there";
}

TEST(GhostTest, TheSwitchTurnsGhostsOffAndStaysOffAfterARestart) {
    testing_support::TempDir dir;
    {
        GameSession game(dir.path().string(), "Home");
        KeepAShortBestRun(game);
        ASSERT_NE(Ghost(game).body(), nullptr);
        game.engine.LoadSceneNow("Home");
        game.Frames(2);
        StackManager::Instance()->SpawnUIScreen("Settings", true);
        game.Seconds(0.5);
        EXPECT_FLOAT_EQ(IconAlpha(game), 1) << "ghosts are on in a fresh game";
        ASSERT_TRUE(game.runner.hooks().tap("BtnGhost"));
        game.Seconds(0.5);
        EXPECT_FLOAT_EQ(IconAlpha(game), 0.55f);
        EXPECT_EQ(platform::Prefs().GetInt(GhostButton::kGhostKey, -1), 1);
    }
    GameSession game(dir.path().string(), "Home");
    EXPECT_FALSE(GhostButton::GhostsEnabled());
    StackManager::Instance()->SpawnUIScreen("Settings", true);
    game.Seconds(0.5);
    EXPECT_FLOAT_EQ(IconAlpha(game), 0.55f) << "the switch shows off after the restart";
    game.engine.LoadSceneNow("Level0");
    game.Seconds(1);
    EXPECT_EQ(Ghost(game).body(), nullptr) << "the best run is there, its ghost is not shown";
    EXPECT_EQ(game.engine.Find("GhostBody"), nullptr);
}

}  // namespace
