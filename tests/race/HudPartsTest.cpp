// The bars and dials of the display, and what the template offers the other race parts.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "race/OrvMonitorControl.h"
#include "race/OrvSliderUI.h"
#include "support/RaceStageFixture.h"

namespace race_test {
namespace {

class HudPartsTest : public testing_support::RaceStageFixture {};

// An object in sliderOn shows at or below its threshold and one in sliderOff above it, so exactly
// one of the two is active: at 20.01 Ok, at 20 Low.
TEST_F(HudPartsTest, BarDecorationsSwitchAtTheirThreshold) {
    engine.LoadSceneNow("Level0");
    engine::GameObject* object = engine.CreateObject("Bar");
    auto* slider = object->AddComponent<engine::Slider>();
    auto* bar = object->AddComponent<OrvSliderUI>();
    bar->slider = slider;
    engine::GameObject* low = engine.CreateObject("Low");
    engine::GameObject* ok = engine.CreateObject("Ok");
    bar->sliderOn.push_back({low, 20});
    bar->sliderOff.push_back({ok, 20});
    // Called with an argument it sets the end of the bar, without one it reads it; value works the
    // same way.
    bar->maxValue(100);
    EXPECT_FLOAT_EQ(bar->maxValue(), 100);
    struct Case {
        float value;
        bool lowShown;
    };
    for (const Case& c :
         {Case{100, false}, Case{20.01f, false}, Case{20, true}, Case{3, true}, Case{-4, true}}) {
        bar->value(c.value);
        EXPECT_EQ(low->activeSelf(), c.lowShown) << c.value;
        EXPECT_EQ(ok->activeSelf(), !c.lowShown) << c.value;
        EXPECT_FLOAT_EQ(bar->value(), std::max(c.value, 0.0f))
            << "the bar itself stops at its ends";
    }
}

// Readings are limited to 0 to 1 and then spread over 90 degrees: 0.5 gives 45, while 2 counts as
// 1 and gives 90.
TEST_F(HudPartsTest, DialNeedleEasesToTheLimitedReading) {
    engine.LoadSceneNow("Level0");
    engine::GameObject* needle = engine.CreateObject("Needle");
    auto* dial = engine.CreateObject("Dial")->AddComponent<OrvMonitorControl>();
    dial->arrow = needle;
    dial->Intitialize(0.5f);
    EXPECT_FLOAT_EQ(dial->max, 90);
    struct Case {
        float reading;
        float angle;
    };
    for (const Case& c : {Case{2, 90}, Case{0.5f, 45}, Case{-1, 0}}) {
        dial->current = c.reading;
        // The needle moves a little each frame, so it needs these frames to settle within 0.01
        // degrees.
        Frames(60);
        EXPECT_NEAR(dial->angle, c.angle, 0.01f) << c.reading;
        // Positive rotation turns counter-clockwise, hence the minus sign.
        EXPECT_NEAR(needle->transform().localRotation, -c.angle, 0.01f) << "clockwise";
        EXPECT_GE(dial->current, 0);
        EXPECT_LE(dial->current, 1);
    }
}

TEST_F(HudPartsTest, TheTemplateCarriesThePartsOthersBindTo) {
    StartRun();
    EXPECT_EQ(race().gameObject()->name, "GameManager");
    // Each pedal must have its button on itself and its picture on a child. The names are looked
    // up as text, so renaming one in the template breaks the lookup.
    for (const auto& [button, image] :
         {std::pair{"BtnGas", "imgGas"}, std::pair{"BtnBrake", "imgBreak"}}) {
        engine::GameObject* pedal = engine.Find(button);
        ASSERT_NE(pedal, nullptr) << button;
        EXPECT_NE(pedal->GetComponent<engine::Button>(), nullptr) << button;
        ASSERT_NE(pedal->Find(image), nullptr) << image;
        EXPECT_NE(pedal->Find(image)->GetComponent<engine::Image>(), nullptr) << image;
    }
    EXPECT_TRUE(race().rpmMonitor && race().boostMonitor && race().btNitro && race().animNitro);
    // Playing nitro relies on both clips being found under these names.
    EXPECT_TRUE(race().animNitro->HasClip("nitro_use") && race().animNitro->HasClip("nitro_reset"));
    EXPECT_FLOAT_EQ(race().DitanceSlider->maxValue(), levelLength) << "the bar spans the stage";
    EXPECT_FLOAT_EQ(race().FuelSlider->maxValue(), 100);
}

}  // namespace
}  // namespace race_test
