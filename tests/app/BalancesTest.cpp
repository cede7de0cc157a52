// Balances and counters at the top of the int range: a race's coins and a started game stop
// at the largest int instead of turning the balance negative.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

TEST(BalancesTest, CoinsAndThePlayCounterStopAtTheLargestInt) {
    testing_support::TempDir dir;
    testing_support::WriteText(dir / "rich.txt",
                               "0 setint ORV_COIN 2147483600\n"
                               "0 setint GAME_PLAY_COUNTER 2147483647\n"
                               "1 tap BtnStart\n");
    const std::string state = dir / "state.json";
    auto run = testing_support::RunGame("--headless --bot --scene Home --until 60 --data-dir '" +
                                        (dir / "d") + "' --script '" + (dir / "rich.txt") +
                                        "' --state-out '" + state + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(testing_support::ReadText(state));
    ASSERT_EQ(json["scene"], "Level0") << "the race started";
    EXPECT_EQ(json["settings"]["ORV_COIN"], std::numeric_limits<int>::max());
    EXPECT_EQ(json["settings"]["GAME_PLAY_COUNTER"], std::numeric_limits<int>::max());
}

}  // namespace
