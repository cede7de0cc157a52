// The driving tips of a first race over the real race display: shown once with the player's
// keys, gone after a few seconds of racing, held by a pause, and never again until asked.
#include "engine/core/GameObject.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/services.h"
#include "screens/settings/DrivingHint.h"
#include "support/RaceStageFixture.h"

namespace {

using engine::InputAction;
using engine::Key;

class DrivingHintTest : public testing_support::RaceStageFixture {
  protected:
    bool TipsShown() {
        engine::GameObject* tips = Hud("DrivingHint");
        return tips && tips->activeInHierarchy();
    }
    float Alpha() { return Hud("DrivingHint")->GetComponent<engine::CanvasGroup>()->alpha(); }
    std::string Text(const std::string& path) {
        engine::GameObject* label = Hud("DrivingHint/" + path);
        return label ? label->GetComponent<engine::Text>()->text : "(none)";
    }
};

TEST_F(DrivingHintTest, TheFirstRaceShowsTheTipsOnceWithTheKeys) {
    StartRun();
    ASSERT_TRUE(TipsShown());
    EXPECT_EQ(Text("HintGas/lblKeys"), "RIGHT / D");
    EXPECT_EQ(Text("HintBrake/lblKeys"), "LEFT / A");
    EXPECT_EQ(Text("HintPanel/lblNitroKeys"), "UP / W");
    EXPECT_EQ(platform::Prefs().GetInt(DrivingHint::kShownKey, 0), 1) << "stored as it shows";
    // A pause holds them out of the way of its screen: the game clock stops.
    engine.SetTimeScale(0);
    Seconds(20);
    ASSERT_TRUE(TipsShown());
    EXPECT_EQ(Alpha(), 0);
    engine.SetTimeScale(1);
    Seconds(7.5);
    EXPECT_TRUE(TipsShown());
    EXPECT_EQ(Alpha(), 1);
    Seconds(0.6);  // 8 s of racing (this stage has no tweens to fade them)
    EXPECT_FALSE(TipsShown());

    StartRun();  // the next race
    Frames(2);
    EXPECT_FALSE(TipsShown());
    DrivingHint::ShowNextRace(true);  // the settings' switch
    StartRun();
    EXPECT_TRUE(TipsShown());
}

TEST(DrivingHintKeys, TheTipsWriteThePlayersOwnKeys) {
    engine::InputBindings bindings;
    EXPECT_EQ(DrivingHint::KeysOf(bindings, InputAction::Gas), "RIGHT / D");
    ASSERT_TRUE(bindings.BindKey(InputAction::Gas, 0, Key::None).ok());
    ASSERT_TRUE(bindings.BindKey(InputAction::Gas, 1, Key::L).ok());
    EXPECT_EQ(DrivingHint::KeysOf(bindings, InputAction::Gas), "L");
    ASSERT_TRUE(bindings.BindKey(InputAction::Brake, 0, Key::None).ok());
    ASSERT_TRUE(bindings.BindKey(InputAction::Brake, 1, Key::None).ok());
    EXPECT_EQ(DrivingHint::KeysOf(bindings, InputAction::Brake), "-") << "no key at all";
}

}  // namespace
