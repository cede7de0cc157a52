// The player's bindings: defaults, the refusals, and the stored settings they live in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputBindings.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Each row starts from new default bindings, so rows cannot affect one another. The Taken rows
// depend on those defaults, such as D being the second key of Gas.
TEST(InputBindingsTest, AKeyOrButtonTakenOrKeptIsRefusedAndNothingChanges) {
    struct Case {
        InputAction action;
        int slot;  // -1: the controller button
        Key key;
        PadButton pad;
        BindRefusal refusal;
        // The action that already has the key or button. Count stands for none, as with reserved
        // ones, which belong to no action in the table.
        InputAction holder;
    };
    const Case cases[] = {
        {InputAction::Nitro, 0, Key::D, PadButton::None, BindRefusal::Taken, InputAction::Gas},
        {InputAction::Gas, 1, Key::Space, PadButton::None, BindRefusal::Taken, InputAction::Push},
        {InputAction::Pause, 1, Key::Escape, PadButton::None, BindRefusal::Reserved,
         InputAction::Count},
        {InputAction::Push, 0, Key::F11, PadButton::None, BindRefusal::Reserved,
         InputAction::Count},
        {InputAction::Brake, -1, Key::None, PadButton::RightTrigger, BindRefusal::Taken,
         InputAction::Gas},
        {InputAction::Nitro, -1, Key::None, PadButton::B, BindRefusal::Reserved,
         InputAction::Count},
        {InputAction::Nitro, -1, Key::None, PadButton::Back, BindRefusal::Reserved,
         InputAction::Count},
    };
    for (const Case& c : cases) {
        InputBindings bindings;
        const ActionBinding before = bindings.Of(c.action);
        // A negative slot picks the controller call, which ignores the row's key; the other rows
        // ignore its pad button.
        const BindResult r = c.slot < 0 ? bindings.BindPad(c.action, c.pad)
                                        : bindings.BindKey(c.action, c.slot, c.key);
        EXPECT_EQ(r.refusal, c.refusal) << InputBindings::ActionName(c.action);
        EXPECT_EQ(r.holder, c.holder) << InputBindings::ActionName(c.action);
        EXPECT_EQ(bindings.Of(c.action), before) << "a refusal changes nothing";
    }
}

TEST(InputBindingsTest, AFreeKeyBindsAndTheActionsOwnKeyMovesSlots) {
    InputBindings bindings;
    EXPECT_EQ(bindings.Of(InputAction::Gas).keys, (std::array<Key, 2>{Key::Right, Key::D}));
    EXPECT_TRUE(bindings.BindKey(InputAction::Gas, 0, Key::D).ok()) << "its own key";
    // D moves to slot 0 and replaces Right there, and slot 1 is emptied so that the action does
    // not hold one key twice.
    EXPECT_EQ(bindings.Of(InputAction::Gas).keys, (std::array<Key, 2>{Key::D, Key::None}));
    EXPECT_TRUE(bindings.BindKey(InputAction::Pause, 1, Key::Right).ok()) << "Right is free now";
    EXPECT_EQ(bindings.ActionOf(Key::Right), InputAction::Pause);
    // None clears the button. It is not checked against other actions, so Start ends up with no
    // action at all.
    EXPECT_TRUE(bindings.BindPad(InputAction::Pause, PadButton::None).ok()) << "no button";
    EXPECT_FALSE(bindings.ActionOf(PadButton::Start));
}

class StoredBindingsTest : public ::testing::Test {
  protected:
    // Each call opens the same file anew, so a second store sees just what the first one wrote to
    // it.
    std::unique_ptr<platform::Settings> Open() {
        return std::make_unique<platform::Settings>(dir / "settings.sqlite");
    }
    testing_support::TempDir dir;
};

TEST_F(StoredBindingsTest, ARebindingSurvivesARestartAndResetRemovesIt) {
    {
        // Declared before the bindings, which keep a plain pointer to it, so it is destroyed after
        // them. The block closes both before the file is opened again, as a restart would.
        auto store = Open();
        InputBindings bindings;
        bindings.UseStore(store.get());
        ASSERT_TRUE(bindings.BindKey(InputAction::Nitro, 1, Key::N).ok());
        ASSERT_TRUE(bindings.BindPad(InputAction::Push, PadButton::Y).ok());
        // N already belongs to Nitro by now. The refusal must leave the stored value of Push
        // alone, which is checked after the restart.
        EXPECT_FALSE(bindings.BindKey(InputAction::Push, 0, Key::N).ok());
        // Keys are stored as lower-case names in slot order, separated by a space: the default Up,
        // then the new N.
        EXPECT_EQ(store->GetString("bind-nitro-keys"), "up n");
        EXPECT_EQ(store->GetString("bind-push-pad"), "y");
    }
    auto store = Open();
    InputBindings restarted;
    restarted.UseStore(store.get());
    EXPECT_EQ(restarted.Of(InputAction::Nitro).keys, (std::array<Key, 2>{Key::Up, Key::N}));
    EXPECT_EQ(restarted.Of(InputAction::Push).pad, PadButton::Y);
    EXPECT_EQ(restarted.Of(InputAction::Push).keys[0], Key::Space) << "the refusal stored nothing";
    restarted.ResetToDefaults();
    // A reset deletes the stored entry instead of writing the defaults into it.
    EXPECT_FALSE(store->HasKey("bind-nitro-keys"));
    EXPECT_EQ(restarted.Of(InputAction::Nitro), InputBindings::Default(InputAction::Nitro));
}

TEST_F(StoredBindingsTest, BadStoredValuesKeepTheDefaultsAndAreNeverRewritten) {
    auto store = Open();
    store->SetString("bind-gas-keys", "warp");       // no key
    store->SetString("bind-brake-keys", "a b c");    // three keys
    store->SetString("bind-nitro-pad", "turbo");     // no button
    store->SetString("bind-push-keys", "escape");    // kept by the game
    store->SetString("bind-pause-keys", "right p");  // gas has right
    // Has to exist before UseStore, which reads the stored values and logs its complaints.
    platform::LogCapture log;
    InputBindings bindings;
    bindings.UseStore(store.get());
    // A value that cannot be read as a binding, through an unknown name or too many keys, is
    // dropped whole and the default stays.
    EXPECT_EQ(bindings.Of(InputAction::Gas), InputBindings::Default(InputAction::Gas));
    EXPECT_EQ(bindings.Of(InputAction::Brake), InputBindings::Default(InputAction::Brake));
    EXPECT_EQ(bindings.Of(InputAction::Nitro).pad, PadButton::A);
    // "escape" can be read but is reserved, so only that key is dropped. The stored value still
    // replaces the default, which leaves Push with no key rather than with Space.
    EXPECT_EQ(bindings.Of(InputAction::Push).keys, (std::array<Key, 2>{Key::None, Key::None}));
    // Gas kept its default Right, so Pause loses "right" and P stays in the second slot, where it
    // was stored.
    EXPECT_EQ(bindings.Of(InputAction::Pause).keys, (std::array<Key, 2>{Key::None, Key::P}));
    EXPECT_EQ(bindings.ActionOf(Key::Right), InputAction::Gas);
    EXPECT_TRUE(log.Contains("'warp' is no binding of gas"));
    EXPECT_TRUE(log.Contains("key 'right' of pause"));
    EXPECT_EQ(store->GetString("bind-gas-keys"), "warp") << "what was stored stays as it was";
}

}  // namespace
