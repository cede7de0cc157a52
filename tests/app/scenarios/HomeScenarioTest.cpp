// The garage through the real binary: coins set by the script buy car 1 in the purchase popup,
// raise its engine twice on the tuning tab, and the race that the start button opens runs with
// car 1 and the levels bought.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempDir.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

TEST(HomeScenarioTest, BuyACarTuneItAndRaceIt) {
    TempDir dir;
    testing_support::WriteText(dir / "garage.txt",
                               "0 setint ORV_COIN 200000\n"
                               "1 tap CarItem1\n"
                               "2 tap BtnBuy\n"
                               "3 tap TabTune\n"
                               "4 tap BtnUpEngine\n"
                               "5 tap BtnUpEngine\n"
                               "6 tap BtnStart\n");
    auto run =
        RunGame("--headless --bot --scene Home --until 10 --data-dir '" + (dir / "d") +
                "' --script '" + (dir / "garage.txt") + "' --state-out '" + (dir / "s.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(testing_support::ReadText(dir / "s.json"));
    const auto& settings = state["settings"];
    EXPECT_EQ(state["scene"], "Level0");
    EXPECT_EQ(state["stack"], nlohmann::json::array({"GameManager"}));
    EXPECT_EQ(settings["Car1"], 3);
    EXPECT_EQ(settings["SelectedCar"], 1);
    EXPECT_EQ(settings["engine1"], 2);
    EXPECT_FALSE(settings.contains("engine0"));
    // 150000 for the car, then car 1's first two engine steps (15000 and 30000).
    EXPECT_EQ(settings["ORV_COIN"], 200000 - 150000 - 15000 - 30000);
    EXPECT_EQ(settings["GAME_PLAY_COUNTER"], 1);
    for (const char* event : {"LogScreen: BT-Buy-CAR-1", "LogScreen: BT-Up-Tune-engine1-lv-1",
                              "LogScreen: BT-Up-Tune-engine1-lv-2", "LogScreen: SelectCar_1"})
        EXPECT_NE(run.output.find(event), std::string::npos) << event << "\n" << run.output;
    // The race's own report names the car it drives.
    EXPECT_NE(run.output.find("DrivingBot: Level0 car 1"), std::string::npos) << run.output;
}

}  // namespace
