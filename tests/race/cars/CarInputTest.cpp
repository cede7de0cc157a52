/*
 * Checks the path from pedals, keys and the nitro button to the car's drive values and the
 * pictures on the pedal panel. Each test builds a Proving, loads a race scene with Race(), then
 * fires button events directly or injects keys. Button handlers are checked at once, with no frame
 * run in between, whereas injected keys need frames before their effect is read. The car and panel
 * pointers are usable only after Race().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarRig.h"
#include "app/DrivingBot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cars_test {
namespace {

// Looks the button up by object name in the running scene, and gives null when no object has that
// name, so it is of use only once the race is loaded.
engine::Button* Pedal(engine::Engine& engine, const char* name) {
    GameObject* object = engine.Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

TEST(CarInput, PedalsFollowTheTableAndTheBrakeWins) {
    struct Case {
        std::vector<std::string> events;  // "gas", "brake", "-gas", "-brake"
        float gasHori, breakHori, currentHori;
    };
    // currentHori is 1 for gas, -1 for brake and 0 for neither. For gas, brake, -brake the brake
    // wins while held, then its release leaves gasHori at 1 and currentHori returns to 1 without a
    // new gas press.
    const std::vector<Case> cases{
        {{"gas"}, 1, 0, 1},
        {{"gas", "-gas"}, 0, 0, 0},
        {{"brake"}, 0, 1, -1},
        {{"gas", "brake"}, 1, 1, -1},  // both held brakes
        {{"brake", "gas"}, 1, 1, -1},
        {{"gas", "brake", "-brake"}, 1, 0, 1},  // back to full gas
        {{"brake", "gas", "-gas"}, 0, 1, -1},
        {{"gas", "brake", "-gas", "-brake"}, 0, 0, 0},
    };
    // One race serves all the cases, so state left by one case would carry into the next.
    Proving p;
    p.Race();
    engine::Button* gas = Pedal(p.engine, "BtnGas");
    engine::Button* brake = Pedal(p.engine, "BtnBrake");
    ASSERT_TRUE(gas && brake);
    p.Steps(2);
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& e : c.events) {
            trace += e + " ";
            if (e == "gas") gas->onPress.Invoke();
            if (e == "-gas") gas->onRelease.Invoke();
            if (e == "brake") brake->onPress.Invoke();
            if (e == "-brake") brake->onRelease.Invoke();
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(p.car->gasHori, c.gasHori);
        EXPECT_EQ(p.car->breakHori, c.breakHori);
        EXPECT_EQ(p.car->currentHori, c.currentHori);
        // Lets go of both pedals, even those the case already released, so that the next case
        // starts from 0, 0, 0.
        gas->onRelease.Invoke();
        brake->onRelease.Invoke();
    }
}

// Index 0 of each sprite pair is the picture at rest and index 1 the pressed one.
TEST(CarInput, HeldPedalsShowTheirPressedPicture) {
    Proving p;
    p.Race();
    p.Steps(1);
    auto* panel = p.root->GetComponent<CarInput>();
    ASSERT_TRUE(panel->imgGas && panel->imgBreak);
    EXPECT_EQ(panel->imgGas->gameObject()->name, "imgGas");
    EXPECT_EQ(panel->imgBreak->gameObject()->name, "imgBreak");
    Pedal(p.engine, "BtnGas")->onPress.Invoke();
    EXPECT_EQ(panel->imgGas->sprite.texture, panel->spGas[1].texture);
    EXPECT_EQ(panel->imgBreak->sprite.texture, panel->spBreak[0].texture);
    Pedal(p.engine, "BtnGas")->onRelease.Invoke();
    Pedal(p.engine, "BtnBrake")->onPress.Invoke();
    EXPECT_EQ(panel->imgGas->sprite.texture, panel->spGas[0].texture);
    EXPECT_EQ(panel->imgBreak->sprite.texture, panel->spBreak[1].texture);
}

// The car is left out of mobile mode, since there only the pedals count; Pedals() would switch it
// on.
TEST(CarInput, TheKeysShowThePedalTheyDrive) {
    Proving p;
    p.Race();
    p.Steps(1);
    auto* panel = p.root->GetComponent<CarInput>();
    ASSERT_TRUE(panel->imgGas && panel->imgBreak);
    p.input->InjectKey(engine::Key::Right, true);
    p.Steps(2);
    EXPECT_EQ(panel->imgGas->sprite.texture, panel->spGas[1].texture) << "the gas key held";
    EXPECT_EQ(panel->imgBreak->sprite.texture, panel->spBreak[0].texture);
    p.input->InjectKey(engine::Key::Right, false);
    p.input->InjectKey(engine::Key::Left, true);
    p.Steps(2);
    EXPECT_EQ(panel->imgGas->sprite.texture, panel->spGas[0].texture);
    EXPECT_EQ(panel->imgBreak->sprite.texture, panel->spBreak[1].texture) << "the brake key held";
    p.input->InjectKey(engine::Key::Left, false);
    p.Steps(2);
    EXPECT_EQ(panel->imgBreak->sprite.texture, panel->spBreak[0].texture) << "let go";
}

TEST(CarInput, TheNitroButtonFiresAChargeThroughTheRace) {
    for (int charges : {0, 2}) {
        SCOPED_TRACE(charges);
        Proving p;
        // Set before Race() loads the scene. With 2 charges the click starts the push and leaves
        // 1; with 0 it starts nothing and the count stays 0.
        OrvGameData::Instance()->nitroAmount(charges);
        p.Race();
        p.Steps(2);
        GameManager* race = GameManager::InstanceIfAny();
        ASSERT_TRUE(race && race->btNitro);
        race->btNitro->onClick.Invoke();
        EXPECT_EQ(p.car->isNitro, charges > 0);
        EXPECT_EQ(OrvGameData::Instance()->nitroAmount(), charges > 0 ? charges - 1 : 0);
    }
}

TEST(CarInput, TheRunnersPedalHookPressesThePanel) {
    Proving p;
    EXPECT_FALSE(app::PressPedal(p.engine, "gas", true));  // no race, no pedal
    p.Race();
    EXPECT_TRUE(app::PressPedal(p.engine, "gas", true));
    EXPECT_EQ(p.car->currentHori, 1);
    EXPECT_TRUE(app::PressPedal(p.engine, "brake", true));
    EXPECT_EQ(p.car->currentHori, -1);
    // Gas is still held from before, so letting go of the brake gives 1 rather than 0.
    EXPECT_TRUE(app::PressPedal(p.engine, "brake", false));
    EXPECT_EQ(p.car->currentHori, 1);
    EXPECT_TRUE(app::PressPedal(p.engine, "gas", false));
    EXPECT_EQ(p.car->currentHori, 0);
    // An unknown pedal name is refused even with a race running.
    EXPECT_FALSE(app::PressPedal(p.engine, "clutch", true));
}

}  // namespace
}  // namespace cars_test
