/*
 * Checks CheckSetup, which decides whether a recorded RaceSetup could have come from a given
 * GameRange, and GameRangeOf, which derives that range from the catalogue and the physics step.
 * The first test uses the small hand-built range from SmallGame, so its limits don't move with the
 * real content. It edits one default setup per case and compares the exact refusal text. The
 * second test starts from JSON and shows where those limits come from.
 */
#include <gtest/gtest.h>

#include "app/ReplayRun.h"
#include "content/GameCatalog.h"
#include "replay/SetupCheck.h"

using namespace replay;

namespace {

// Two cars (the second with a short engine table), two stages of 5 and 3 level targets.
GameRange SmallGame() {
    GameRange game;
    // The slots are engine, suspension, a third, speed and nitro, in the same order as RaceSetup's
    // tuning array.
    game.cars.push_back({{10, 10, 10, 10, 10}});
    // The engine top of 5 differs from car 0's 10, so a check that looked up the wrong car's table
    // would show.
    game.cars.push_back({{5, 10, 10, 10, 10}});
    game.stageTargets = {5, 3};
    game.maxNitroCharges = 10;
    game.stepMicros = 20000;
    return game;
}

TEST(SetupCheckTest, OnlyASetUpTheGameCanHavePasses) {
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*forge)(RaceSetup&);
        std::string reason;  // empty: it passes
    } cases[] = {
        {"as recorded", [](RaceSetup&) {}, ""},
        {"every top level", [](RaceSetup& s) { s.tuning[0] = s.tuning[4] = 10; }, ""},
        {"the last car, its own top", [](RaceSetup& s) { s.car = 1, s.tuning[0] = 5; }, ""},
        {"a full nitro store", [](RaceSetup& s) { s.nitroCharges = 10; }, ""},
        {"every target", [](RaceSetup& s) { s.stage = 1, s.targetsReached = 3; }, ""},
        {"car 99", [](RaceSetup& s) { s.car = 99; }, "names car 99, which this game does not have"},
        {"car 2", [](RaceSetup& s) { s.car = 2; }, "names car 2, which this game does not have"},
        {"car -1", [](RaceSetup& s) { s.car = -1; }, "names car -1, which this game does not have"},
        {"stage 2", [](RaceSetup& s) { s.stage = 2; },
         "names stage 2, which this game does not have"},
        {"engine 1000", [](RaceSetup& s) { s.tuning[0] = 1000; },
         "holds engine level 1000 for car 0, whose levels go from 0 to 10"},
        {"beyond the car's own table", [](RaceSetup& s) { s.car = 1, s.tuning[0] = 6; },
         "holds engine level 6 for car 1, whose levels go from 0 to 5"},
        {"speed 11", [](RaceSetup& s) { s.tuning[3] = 11; },
         "holds speed level 11 for car 0, whose levels go from 0 to 10"},
        {"a negative level", [](RaceSetup& s) { s.tuning[1] = -1; },
         "holds suspension level -1 for car 0, whose levels go from 0 to 10"},
        {"5000 charges", [](RaceSetup& s) { s.nitroCharges = 5000; },
         "holds 5000 nitro charges; a player holds 0 to 10"},
        {"11 charges", [](RaceSetup& s) { s.nitroCharges = 11; },
         "holds 11 nitro charges; a player holds 0 to 10"},
        {"a target the stage lacks", [](RaceSetup& s) { s.stage = 1, s.targetsReached = 4; },
         "holds 4 level targets reached on stage 1, which has 3"},
        {"half steps", [](RaceSetup& s) { s.stepMicros = 10000; },
         "was driven on physics steps of 10000 microseconds; this game steps 20000"},
    };
    for (const auto& c : cases) {
        // A fresh setup for each case keeps one edit from reaching the next; unedited, it must
        // pass, as the first case shows.
        RaceSetup setup;
        c.forge(setup);
        const SetupVerdict verdict = CheckSetup(setup, SmallGame());
        EXPECT_EQ(verdict.reason, c.reason) << c.what;
        // ok() has to agree with the reason: an empty text means accepted.
        EXPECT_EQ(verdict.ok(), c.reason.empty()) << c.what;
    }
}

TEST(SetupCheckTest, TheGameIsReadFromTheCatalogAndThePhysicsStep) {
    const content::GameCatalog catalog = content::GameCatalog::FromJson(
        R"({"stages": [{"levelBonus": [1, 2]}, {}]})",
        R"({"cars": [{}, {"fuelUpgrade": [1,2,3,4,5,6,7,8,9,10,11,12,13]}],
            "nitroPrices": [5, 6, 7]})");
    // 0.02f lies just below 0.02, so cutting its product with a million down in double would give
    // 19999; the step has to come out as 20000.
    const GameRange game = app::GameRangeOf(catalog, 0.02f);
    ASSERT_EQ(game.cars.size(), 2u);
    // The outer parentheses keep the commas in the type and the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(game.cars[1].topLevel, (std::array<int, 5>{10, 10, 10, 10, 3}))
        << "a longer table still stops at level 10; nitro holds what its row sells";
    // The first stage counts its two bonuses; the second has no levelBonus and gets 5.
    EXPECT_EQ(game.stageTargets, (std::vector<int>{2, 5}));
    EXPECT_EQ(game.maxNitroCharges, 3);
    EXPECT_EQ(game.stepMicros, 20000);
}

}  // namespace
