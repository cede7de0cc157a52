/*
 * Feeds keys, pointers, controller state and text to Input and checks what a game reads on the
 * frames that follow. Injected input waits until engine.Frame() takes it in, so tests inject, step
 * and then read. Key edges, pointer events and text last one frame, while held keys, the pointer
 * position and the controller state carry over. The SDL tests push events into SDL's own queue
 * instead and read the results the same way.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Puts the three answers about a key into one value, so a comparison also catches a flag that is
// on when it should be off.
struct KeyState {
    bool down;
    bool held;
    bool up;
    bool operator==(const KeyState&) const = default;
};

// GoogleTest uses this to print a failed comparison with named flags rather than raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyState& k) {
    return os << "{down " << k.down << ", held " << k.held << ", up " << k.up << "}";
}

class InputTest : public ::testing::Test {
  protected:
    KeyState Read(Key key) const {
        return {input->GetKeyDown(key), input->GetKey(key), input->GetKeyUp(key)};
    }
    // Steps one frame and reads the key.
    KeyState Step(Key key) {
        engine.Frame();
        return Read(key);
    }

    // Declared before input, which is created from it.
    Engine engine;
    Input* input = engine.AddModule<Input>();
};

constexpr KeyState kIdle{false, false, false};
// A key counts as held on the frame it goes down, but no longer on the frame it goes up.
constexpr KeyState kWentDown{true, true, false};
constexpr KeyState kHeld{false, true, false};
constexpr KeyState kWentUp{false, false, true};

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpOnTheFramesAfterInjection) {
    input->InjectKey(Key::Space, true);
    EXPECT_EQ(Read(Key::Space), kIdle) << "nothing changes before the next frame";
    EXPECT_EQ(Step(Key::Space), kWentDown);
    EXPECT_EQ(Step(Key::Space), kHeld);
    EXPECT_EQ(Step(Key::Space), kHeld);
    input->InjectKey(Key::Space, false);
    EXPECT_EQ(Step(Key::Space), kWentUp);
    EXPECT_EQ(Step(Key::Space), kIdle);
    EXPECT_EQ(Read(Key::Escape), kIdle) << "other keys untouched";
}

TEST_F(InputTest, KeyPressIsDownOneFrameAndUpTheNext) {
    // One call gives both edges, and the release comes a frame later without a second injection.
    input->InjectKeyPress(Key::Escape);
    EXPECT_EQ(Step(Key::Escape), kWentDown);
    EXPECT_EQ(Step(Key::Escape), kWentUp);
    EXPECT_EQ(Step(Key::Escape), kIdle);
}

TEST_F(InputTest, DownAndUpInOneFrameStillShowsTheTap) {
    input->InjectKey(Key::B, true);
    input->InjectKey(Key::B, false);
    // Both events were waiting for this frame. The release is put off to the next one, so a tap
    // shorter than a frame still reads as down once.
    EXPECT_EQ(Step(Key::B), kWentDown);
    EXPECT_EQ(Step(Key::B), kWentUp);
}

TEST_F(InputTest, RepeatedDownAndStrayUpAreIgnored) {
    input->InjectKey(Key::Up, false);  // never held
    EXPECT_EQ(Step(Key::Up), kIdle);
    input->InjectKey(Key::Up, true);
    EXPECT_EQ(Step(Key::Up), kWentDown);
    input->InjectKey(Key::Up, true);  // auto-repeat
    // The second down does not report a new press: GetKeyDown stays false and the key merely goes
    // on being held.
    EXPECT_EQ(Step(Key::Up), kHeld);
}

TEST_F(InputTest, HorizontalAxisFollowsArrowsAndAD) {
    struct Case {
        std::vector<Key> held;
        float axis;
    };
    // The axis is not a sum of keys: Right and D together still give 1, and a key from each side
    // gives 0 even when one is an arrow and the other a letter.
    const std::vector<Case> cases{
        {{}, 0},
        {{Key::Right}, 1},
        {{Key::D}, 1},
        {{Key::Left}, -1},
        {{Key::A}, -1},
        {{Key::Right, Key::D}, 1},
        {{Key::Right, Key::Left}, 0},
        {{Key::D, Key::A}, 0},
        {{Key::Right, Key::A}, 0},
        {{Key::Up, Key::Space}, 0},
    };
    for (const Case& c : cases) {
        // Releases all keys the table uses, so nothing held in the previous row carries over. The
        // frame after it lets the releases take effect before the new keys go down.
        for (Key k : {Key::Left, Key::Right, Key::A, Key::D, Key::Up, Key::Space})
            input->InjectKey(k, false);
        engine.Frame();
        for (Key k : c.held) input->InjectKey(k, true);
        engine.Frame();
        EXPECT_EQ(input->GetAxis("Horizontal"), c.axis) << c.held.size() << " keys held";
        EXPECT_EQ(input->GetAxis("Vertical"), 0) << "unknown axes read 0";
    }
}

TEST_F(InputTest, PointerEventsLastOneFrameInArrivalOrder) {
    // The last value is the pointer's id, which tells fingers apart when there are several.
    input->InjectPointer({PointerEvent::Type::Down, {10, 20}, 0});
    input->InjectPointer({PointerEvent::Type::Move, {15, 25}, 0});
    EXPECT_TRUE(input->pointerEvents().empty());
    engine.Frame();
    ASSERT_EQ(input->pointerEvents().size(), 2u);
    EXPECT_EQ(input->pointerEvents()[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(input->pointerEvents()[1].position, Vec2(15, 25));
    EXPECT_TRUE(input->pointerHeld());
    // The position is that of the latest event in the frame, the move and not the press.
    EXPECT_EQ(input->pointerPosition(), Vec2(15, 25));
    engine.Frame();
    EXPECT_TRUE(input->pointerEvents().empty());
    EXPECT_TRUE(input->pointerHeld()) << "held until the up arrives";
    // The release carries a position too, and the pointer ends there, at (30, 40), without a
    // separate move.
    input->InjectPointer({PointerEvent::Type::Up, {30, 40}, 0});
    engine.Frame();
    EXPECT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_FALSE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(30, 40));
}

TEST_F(InputTest, ASecondTouchDoesNotMoveThePrimaryPointer) {
    input->InjectPointer({PointerEvent::Type::Down, {100, 100}, 1});
    // Finger 2 arrives while finger 1 is down, so its press and its move leave the pointer at
    // (100, 100).
    input->InjectPointer({PointerEvent::Type::Down, {500, 300}, 2});
    input->InjectPointer({PointerEvent::Type::Move, {510, 310}, 2});
    engine.Frame();
    EXPECT_EQ(input->pointerPosition(), Vec2(100, 100));
    // Lifting the second finger must not release the pointer, which follows the first.
    input->InjectPointer({PointerEvent::Type::Up, {500, 300}, 2});
    engine.Frame();
    EXPECT_TRUE(input->pointerHeld()) << "the first finger is still down";
    input->InjectPointer({PointerEvent::Type::Up, {120, 100}, 1});
    engine.Frame();
    EXPECT_FALSE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(120, 100));
}

TEST_F(InputTest, ControllerAndTextArriveNextFrame) {
    ControllerState pad;
    pad.connected = true;
    pad.gas = 0.75f;
    pad.nitro = true;
    input->InjectController(pad);
    // The accented letter takes two bytes in UTF-8, so text has to pass through as a string and
    // not one byte per character.
    input->InjectText("hé");
    EXPECT_FALSE(input->controller().connected);
    engine.Frame();
    EXPECT_TRUE(input->controller().connected);
    EXPECT_EQ(input->controller().gas, 0.75f);
    EXPECT_TRUE(input->controller().nitro);
    EXPECT_EQ(input->textInput(), "hé");
    // Nothing new is injected for this frame, which separates what expires from what stays.
    engine.Frame();
    EXPECT_EQ(input->textInput(), "") << "text is for one frame";
    EXPECT_TRUE(input->controller().connected) << "the controller state stays";
}

TEST(KeyFromNameTest, RunnerNames) {
    // Letters match in either case, and both "enter" and "return" name one key. "f" alone is the
    // letter, f1 and f12 are function keys, while "f13", "f1x" and a "shift" without its side give
    // None.
    const std::vector<std::pair<std::string, Key>> cases{
        {"escape", Key::Escape}, {"space", Key::Space},   {"enter", Key::Return},
        {"return", Key::Return}, {"tab", Key::Tab},       {"backspace", Key::Backspace},
        {"left", Key::Left},     {"right", Key::Right},   {"up", Key::Up},
        {"down", Key::Down},     {"lshift", Key::LShift}, {"rctrl", Key::RCtrl},
        {"a", Key::A},           {"z", Key::Z},           {"B", Key::B},
        {"0", Key::Num0},        {"9", Key::Num9},        {"f1", Key::F1},
        {"f12", Key::F12},       {"f13", Key::None},      {"f", Key::F},
        {"f1x", Key::None},      {"", Key::None},         {"shift", Key::None},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << "'" << name << "'";
}

// The SDL path: events pushed into SDL's own queue, read by PollEvents in the same frame.
class SdlInputTest : public InputTest {
  protected:
    void SetUp() override {
        // Where SDL cannot start, the skip in SetUp keeps the test body from running, so the test
        // counts as skipped and not as failed.
        if (!input->StartSdl()) GTEST_SKIP() << "SDL events unavailable";
        // SDL's queue belongs to the whole process, so events left by an earlier test or by
        // starting SDL would otherwise be read as this test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so a caller can change its own and push it again. A
    // result of 1 means it was added.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A repeat other than zero marks the event as the keyboard's auto-repeat, not a new press.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlInputTest, KeysMouseAndQuitComeFromSdl) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_d));
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 40;
    click.button.y = 60;
    Push(click);
    // SDL can report a touch a second time as a mouse event carrying this id. Taking both would
    // turn one tap into two pointer events, so one event is expected below.
    click.button.which = SDL_TOUCH_MOUSEID;  // a touch's mouse copy is dropped
    Push(click);
    engine.Frame();
    EXPECT_EQ(Read(Key::Escape), kWentDown);
    // D went down in the same batch of events and drives the axis just as an injected key does.
    EXPECT_EQ(input->GetAxis("Horizontal"), 1);
    ASSERT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_EQ(input->pointerEvents()[0].position, Vec2(40, 60));

    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // auto-repeat
    engine.Frame();
    EXPECT_EQ(Read(Key::Escape), kHeld);
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    engine.Frame();
    EXPECT_EQ(Read(Key::Escape), kWentUp);
    EXPECT_FALSE(engine.quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    engine.Frame();
    // The quit event only raises a flag on the engine; the Frame call that read it returns as
    // usual.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlInputTest, WindowEventsReachTheirHandlers) {
    std::vector<Uint8> seen;
    input->windowEventHandlers.push_back(
        [&](const SDL_Event& e) { seen.push_back(e.window.event); });
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    Push(resize);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    engine.Frame();
    // The handler saw the window event and not the key event queued behind it, which went to the
    // key state instead.
    EXPECT_EQ(seen, std::vector<Uint8>{SDL_WINDOWEVENT_SIZE_CHANGED});
    EXPECT_TRUE(input->GetKeyDown(Key::Space));
}

TEST_F(SdlInputTest, FingersGetSmallPointerIds) {
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 3;
    // SDL's finger ids can be any large number. Input hands out its own ids from 1 in order of
    // arrival, so this finger becomes 1 and finger 42 becomes 2.
    touch.tfinger.fingerId = 123456789;
    Push(touch);
    touch.tfinger.fingerId = 42;
    Push(touch);
    engine.Frame();
    ASSERT_EQ(input->pointerEvents().size(), 2u);
    EXPECT_EQ(input->pointerEvents()[0].id, 1);
    EXPECT_EQ(input->pointerEvents()[1].id, 2);

    touch.type = SDL_FINGERUP;
    // Finger 42 stays down and keeps id 2, so lifting this one frees id 1 alone.
    touch.tfinger.fingerId = 123456789;
    Push(touch);
    touch.type = SDL_FINGERMOTION;
    touch.tfinger.fingerId = 999;  // never went down: ignored
    Push(touch);
    engine.Frame();
    // Two events were pushed but one arrives: the motion of a finger with no press before it
    // produces nothing.
    ASSERT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_EQ(input->pointerEvents()[0].type, PointerEvent::Type::Up);
    EXPECT_EQ(input->pointerEvents()[0].id, 1);

    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    Push(touch);
    engine.Frame();
    ASSERT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_EQ(input->pointerEvents()[0].id, 1) << "a lifted finger's id is reused";
}

}  // namespace
