// Controller buttons, the race's actions through the bindings, the capture of the next key and
// the window's events, as the input module reports them frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// The engine and its Input module are built anew for each test, so no held key, changed binding or
// waiting capture leaks from one test to the next. The tests share one order of work: inject, run
// engine.Frame(), then query.
class PadTest : public ::testing::Test {
  protected:
    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    Input* input = engine.AddModule<Input>();
};

TEST_F(PadTest, ButtonsGoDownAreHeldAndGoUpAndBIsTheBackKey) {
    input->InjectPadButton(PadButton::B, true);
    engine.Frame();
    EXPECT_TRUE(input->GetPadButtonDown(PadButton::B));
    EXPECT_TRUE(input->GetKeyDown(Key::Escape)) << "B is the back key";
    EXPECT_TRUE(input->controller().connected);
    // A frame with nothing injected separates the two queries: the Down query holds for one frame,
    // while GetPadButton stays true until the release is injected.
    engine.Frame();
    EXPECT_FALSE(input->GetPadButtonDown(PadButton::B));
    EXPECT_TRUE(input->GetPadButton(PadButton::B));
    input->InjectPadButton(PadButton::B, false);
    engine.Frame();
    EXPECT_TRUE(input->GetPadButtonUp(PadButton::B));
    EXPECT_TRUE(input->GetKeyUp(Key::Escape));

    // One call stands for a press and its release: Down shows in the first frame and Up in the
    // second, with no further injection.
    input->InjectPadPress(PadButton::Start);
    engine.Frame();
    EXPECT_TRUE(input->GetPadButtonDown(PadButton::Start));
    engine.Frame();
    EXPECT_TRUE(input->GetPadButtonUp(PadButton::Start)) << "a press lasts one frame";
}

TEST_F(PadTest, ActionsFollowTheBindingsOfKeysAndButtons) {
    input->InjectKey(Key::D, true);
    input->InjectPadPress(PadButton::X);
    engine.Frame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 1) << "D is a gas key by default";
    EXPECT_TRUE(input->GetActionDown(InputAction::Push)) << "X pushes by default";
    // D is let go, and a frame run, before the bindings change, so the later press of D is a fresh
    // one and its result depends on the new binding alone.
    input->InjectKey(Key::D, false);
    engine.Frame();

    // G takes slot 1 of Gas, the place D held, which is why D stops working below. The asserts end
    // the test if a binding is refused, since every later check rests on them.
    ASSERT_TRUE(input->bindings().BindKey(InputAction::Gas, 1, Key::G).ok());
    ASSERT_TRUE(input->bindings().BindPad(InputAction::Gas, PadButton::Y).ok());
    input->InjectKey(Key::D, true);
    engine.Frame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0) << "D was given up";
    input->InjectKey(Key::G, true);
    input->InjectPadButton(PadButton::Y, true);
    engine.Frame();
    // G and Y are both down, yet the axis reads 1 and not 2: sources of the same action do not add
    // up.
    EXPECT_EQ(input->GetAxis("Horizontal"), 1);
    EXPECT_TRUE(input->GetAction(InputAction::Gas));
    EXPECT_EQ(input->controller().gas, 1.0f) << "the race's controller gas is the bound button";
}

TEST_F(PadTest, CaptureTakesTheNextKeyOrButtonAndNothingElseSeesIt) {
    // A capture is armed once and used up by the next press. The frame that takes the key also
    // ends the capturing state, and the result then waits for TakeCaptured.
    input->BeginCapture();
    input->InjectKeyPress(Key::Return);
    engine.Frame();
    EXPECT_FALSE(input->GetKeyDown(Key::Return)) << "the captured key reaches nothing";
    EXPECT_FALSE(input->capturing());
    auto got = input->TakeCaptured();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->key, Key::Return);
    EXPECT_FALSE(input->TakeCaptured()) << "handed over once";

    input->BeginCapture();
    input->InjectPadPress(PadButton::B);
    engine.Frame();
    // Outside a capture B also reports Escape, as the first test shows. The capture has to hold
    // back that derived key too, or choosing B for an action would also count as going back.
    EXPECT_FALSE(input->GetKeyDown(Key::Escape)) << "a captured B is no back key";
    got = input->TakeCaptured();
    // The result is empty when nothing was captured, so it is checked before being dereferenced.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pad, PadButton::B);

    input->InjectKeyPress(Key::Space);
    engine.Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::Space)) << "after the capture keys flow again";
}

TEST_F(PadTest, WindowEventsSetFocusAndHiddenUntilTheyAreUndone) {
    EXPECT_TRUE(input->windowFocused());
    // The two numbers are the event's x and y, which carry the new size in a resize event; the
    // events injected here have no use for them.
    input->InjectWindowEvent({WindowEvent::Type::FocusLost, 0, 0});
    input->InjectWindowEvent({WindowEvent::Type::Minimized, 0, 0});
    engine.Frame();
    ASSERT_EQ(input->windowEvents().size(), 2u);
    EXPECT_FALSE(input->windowFocused());
    EXPECT_TRUE(input->windowHidden());
    // With no new events, this frame tells the list, which is emptied, from the focus and hidden
    // states, which last until the opposite event comes.
    engine.Frame();
    EXPECT_TRUE(input->windowEvents().empty()) << "events are for one frame";
    EXPECT_TRUE(input->windowHidden()) << "the state stays";
    input->InjectWindowEvent({WindowEvent::Type::Restored, 0, 0});
    input->InjectWindowEvent({WindowEvent::Type::FocusGained, 0, 0});
    engine.Frame();
    EXPECT_TRUE(input->windowFocused());
    EXPECT_FALSE(input->windowHidden());
}

TEST(InputNamesTest, EveryKeyAndButtonNameLeadsBackToIt) {
    // Count is the end marker, so a key added before it is covered without a change here. A key
    // with no usable name, or two keys sharing one, fails because the way back does not reach the
    // same value.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    for (int b = 1; b < static_cast<int>(PadButton::Count); ++b) {
        const PadButton button = static_cast<PadButton>(b);
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button) << PadButtonName(button);
    }
    EXPECT_EQ(PadButtonFromName("dpad-up"), PadButton::DpadUp);
    // Capitals are accepted here and lower case above. An unknown or empty name gives None.
    EXPECT_EQ(PadButtonFromName("START"), PadButton::Start);
    EXPECT_EQ(PadButtonFromName("z"), PadButton::None);
    EXPECT_EQ(PadButtonFromName(""), PadButton::None);
}

// The window's own events, pushed into SDL's queue.
TEST(SdlWindowEventTest, FocusAndMinimiseArriveAsWindowEvents) {
    Engine engine;
    Input* input = engine.AddModule<Input>();
    if (!input->StartSdl()) GTEST_SKIP() << "SDL events unavailable";
    // Drops whatever SDL queued while starting; a leftover window event would upset the exact
    // count of two below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue and returns 1 on success, so e can be changed and pushed
    // again.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 900;
    e.window.data2 = 500;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    engine.Frame();
    ASSERT_EQ(input->windowEvents().size(), 2u);
    EXPECT_FALSE(input->windowFocused());
    EXPECT_EQ(input->windowEvents()[1].type, WindowEvent::Type::Resized);
    EXPECT_EQ(input->windowEvents()[1].x, 900);
    EXPECT_EQ(input->windowEvents()[1].y, 500);
}

}  // namespace

namespace {

// A controller plugged in while the game runs (SDL's virtual controller stands in for one):
// it is opened, its buttons and triggers drive, and unplugging it lets go of everything.
TEST(SdlControllerTest, AControllerPluggedInDrivesAndUnpluggedLetsGo) {
    Engine engine;
    Input* input = engine.AddModule<Input>();
    if (!input->StartSdl() || !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        GTEST_SKIP() << "SDL game controllers unavailable";
    // The flush has to come before the attach, or it would throw away the event that announces the
    // new controller.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // With the MAX values as counts, each SDL controller axis and button constant is a valid index
    // on the virtual device. The call returns a device index, negative on failure.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << SDL_GetError();
    // This is the test's own handle, needed to set the virtual buttons and axes.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_TRUE(pad) << SDL_GetError();
    engine.Frame();
    EXPECT_TRUE(input->controller().connected);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // SDL's vertical axis grows downward, so the lowest value is stick up and the sign is turned
    // on the way in. The two ends differ in size, 32767 and -32768, but both have to read as
    // exactly 1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    engine.Frame();
    EXPECT_TRUE(input->GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(input->controller().nitro) << "A is the nitro button";
    EXPECT_FLOAT_EQ(input->controller().gas, 1.0f) << "the right trigger is the gas";
    EXPECT_TRUE(input->GetPadButton(PadButton::RightTrigger));
    EXPECT_FLOAT_EQ(input->leftStick().y, 1.0f) << "stick up is y up";

    // Only the test's handle is closed here. Nothing sets the button or trigger back, so the
    // release and the zero gas seen after the next frame come from the unplugging alone.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    engine.Frame();
    EXPECT_FALSE(input->controller().connected);
    EXPECT_TRUE(input->GetPadButtonUp(PadButton::A)) << "what was held is let go";
    EXPECT_EQ(input->controller().gas, 0.0f);
}

}  // namespace
