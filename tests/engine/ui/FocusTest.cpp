// The focus: which control a screen starts on, where the arrows, D-pad and stick take it,
// presses with Enter and A through the tap path, the ring, and popups over screens.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Fixture with a menu of seven buttons in the pattern drawn below, with B as the scope's first
// choice. Tests move the focus through input or SetFocus, run frames, then read Focused() and the
// clicks, presses and releases strings, which gain a name and ";" for each event.
class FocusTest : public UiTest {
  protected:
    FocusTest() {
        events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
        menu = MakeRect(canvas->gameObject(), "Menu", {0, 0}, {1280, 720})->gameObject();
        // A B C
        // D E F
        //  G G
        const std::map<std::string, Vec2> at{{"A", {-200, 100}}, {"B", {0, 100}},
                                             {"C", {200, 100}},  {"D", {-200, -50}},
                                             {"E", {0, -50}},    {"F", {200, -50}}};
        for (const auto& [name, p] : at) buttons[name] = MakeButton(menu, name, p, {120, 60});
        buttons["G"] = MakeButton(menu, "G", {0, -200}, {500, 60});
        scope = FocusScope::Add(menu, {buttons["B"]});
        // This frame lets the navigator pick the first focus, so a test body can expect B straight
        // away.
        Frames(1);
    }
    FocusNavigator& nav() { return ui->navigator(); }
    // Returns "(none)" when nothing has the focus, so a lost focus fails a comparison instead of
    // dereferencing null.
    std::string Focused() {
        Selectable* s = nav().focused();
        return s ? s->gameObject()->name : "(none)";
    }
    // A key pressed and let go; a press reaches the control the frame after, its click the
    // frame after that.
    void Press(Key key) {
        input->InjectKeyPress(key);
        Frames(3);
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    GameObject* menu = nullptr;
    FocusScope* scope = nullptr;
    std::map<std::string, Button*> buttons;
};

TEST_F(FocusTest, ArrowsMoveToTheNearestControlThatWay) {
    struct Move {
        const char* from;
        Key key;
        const char* to;
    };
    // A move with nothing further that way leaves the focus where it is, with no wrap: Right from
    // C stays on C. G is centred at x 0 and 500 wide, so it spans -250 to 250 and lies below D and
    // F as well as E. Up from G goes to E, whose centre is straight above.
    const Move moves[] = {
        {"A", Key::Right, "B"}, {"B", Key::Right, "C"}, {"C", Key::Right, "C"},
        {"A", Key::Left, "A"},  {"A", Key::Down, "D"},  {"B", Key::Down, "E"},
        {"C", Key::Down, "F"},  {"D", Key::Up, "A"},    {"A", Key::Up, "A"},
        {"D", Key::Down, "G"},  {"F", Key::Down, "G"},  {"G", Key::Up, "E"},
        {"F", Key::Left, "E"},  {"E", Key::Left, "D"},  {"G", Key::Down, "G"},
    };
    for (const Move& m : moves) {
        // Setting the start by hand keeps each row independent of the one before. The names must
        // be A to G, because operator[] on the map would add a null button for any other.
        nav().SetFocus(buttons[m.from]);
        Press(m.key);
        EXPECT_EQ(Focused(), m.to) << m.from << " " << KeyName(m.key);
    }
}

TEST_F(FocusTest, TheDpadAndTheStickMoveAndAHeldDirectionRepeats) {
    EXPECT_EQ(Focused(), "B") << "the screen starts on its main action";
    input->InjectPadPress(PadButton::DpadLeft);
    Frames(2);
    EXPECT_EQ(Focused(), "A");
    input->InjectStick({0.9f, 0});
    Frames(1);
    EXPECT_EQ(Focused(), "B") << "a leaning stick moves at once";
    // The stick is still held from the frame above. About 0.4 s is short of the 0.45 s delay, and
    // the further 0.1 s below passes it.
    Seconds(0.4f);
    EXPECT_EQ(Focused(), "B") << "then waits";
    Seconds(0.1f);
    EXPECT_EQ(Focused(), "C") << "and repeats after 0.45 s";
    input->InjectStick({0.3f, 0});
    // The weaker reading has to replace the 0.9 one before A gets the focus, or the held direction
    // could still carry it to B.
    Frames(1);
    nav().SetFocus(buttons["A"]);
    // One second is over twice the repeat delay, so a direction still counted as held would have
    // left A by now.
    Seconds(1);
    EXPECT_EQ(Focused(), "A") << "a stick inside the threshold is no direction";
}

TEST_F(FocusTest, TheFirstFocusThatCanTakeItWinsElseTheTopLeft) {
    buttons["B"]->interactable = false;
    // Clearing the focus makes the navigator choose again on the next frame. The scope's only
    // first choice, B, is not interactable by now.
    nav().SetFocus(nullptr);
    Frames(1);
    EXPECT_EQ(Focused(), "A") << "B cannot: the top-left control";
    // The list is tried in order: B is skipped and E taken, ahead of the top-left A.
    scope->firstFocus = {buttons["B"], buttons["E"]};
    nav().SetFocus(nullptr);
    // The scope remembers a control to give the focus back to, and A has just had it. Clearing the
    // memory leaves the choice to firstFocus.
    scope->lastFocused = nullptr;
    Frames(1);
    EXPECT_EQ(Focused(), "E");
    nav().SetFocus(buttons["B"]);
    Frames(1);
    EXPECT_EQ(Focused(), "E") << "a control that cannot be pressed loses the focus";
}

TEST_F(FocusTest, EnterAndAPressLikeATapAndTheGateStopsThem) {
    Press(Key::Return);
    EXPECT_EQ(clicks, "B;");
    EXPECT_EQ(presses, "B;");

    // Unlike Press, this keeps the button down until the matching false, so the press and the
    // click can be checked apart.
    input->InjectPadButton(PadButton::A, true);
    Frames(3);
    EXPECT_EQ(presses, "B;B;") << "A holds the control down";
    EXPECT_EQ(clicks, "B;") << "the click comes with the release";
    input->InjectPadButton(PadButton::A, false);
    Frames(3);
    EXPECT_EQ(clicks, "B;B;");
    EXPECT_EQ(releases, "B;B;");

    events->SetEnabled(false);  // what the input gate does
    Press(Key::Return);
    Press(Key::Right);
    EXPECT_EQ(clicks, "B;B;") << "nothing is pressed through a closed gate";
    EXPECT_EQ(Focused(), "B") << "nor does the focus move";
    // The event system is switched on again first, so that only Alt can be what stops the next
    // Enter.
    events->SetEnabled(true);
    // Alt is never let go, so any step added after this one would run with it held.
    input->InjectKey(Key::LAlt, true);
    Press(Key::Return);
    EXPECT_EQ(clicks, "B;B;") << "Alt+Enter is the fullscreen switch";
}

TEST_F(FocusTest, APopupTakesTheFocusAndGivesItBackWhenItCloses) {
    // F is neither the scope's first choice nor the top-left control, so getting F back at the end
    // shows that the focus was remembered and not chosen afresh.
    nav().SetFocus(buttons["F"]);
    Frames(1);
    GameObject* popup = MakeRect(canvas->gameObject(), "Popup", {0, 0}, {1280, 720})->gameObject();
    popup->AddComponent<Image>();  // the backdrop takes every touch beneath
    Button* yes = MakeButton(popup, "Yes", {-100, 0}, {150, 70});
    Button* no = MakeButton(popup, "No", {100, 0}, {150, 70});
    FocusScope::Add(popup, {no});
    Frames(1);
    EXPECT_EQ(Focused(), "No");
    Press(Key::Left);
    EXPECT_EQ(Focused(), "Yes");
    // G lies below Yes in the menu, so Down would have somewhere to go if covered controls still
    // counted.
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Yes") << "the covered menu is out of reach";
    (void)yes;
    popup->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "F") << "the menu gets back the control it had";
}

TEST_F(FocusTest, ARingShowsTheFocusUntilThePointerIsUsed) {
    GameObject* ring = buttons["B"]->gameObject()->Find("FocusRing");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_FALSE(ring->GetComponent<Image>()->raycastTarget) << "the ring takes no touches";
    const Vec2 d = buttons["D"]->GetComponent<RectTransform>()->ScreenCenter();
    // Using the pointer hides the ring but still moves the focus, so the next key is spent on
    // showing the ring at D and only the one after it moves to E.
    gestures->Tap(d);
    Frames(2);
    EXPECT_EQ(clicks, "D;");
    EXPECT_EQ(Focused(), "D") << "a tapped control takes the focus";
    EXPECT_FALSE(nav().ringShown());
    Press(Key::Right);
    EXPECT_EQ(Focused(), "D") << "the first key only shows the ring";
    EXPECT_TRUE(nav().ringShown());
    Press(Key::Right);
    EXPECT_EQ(Focused(), "E");
    EXPECT_EQ(buttons["E"]->gameObject()->Find("FocusRing") != nullptr, true);
    // A control can refuse the ring for itself, even though a key was the last input used.
    buttons["E"]->showFocusRing = false;
    Frames(1);
    EXPECT_FALSE(nav().ringShown());
}

TEST_F(FocusTest, ATextFieldKeepsTheKeysUntilTabEscapeOrAControllerTakesThemBack) {
    // The field sits straight above B, so a move down from it should land on B.
    RectTransform* rect = MakeRect(menu, "Field", {0, 260}, {300, 60});
    rect->gameObject()->AddComponent<Image>();
    auto* field = rect->gameObject()->AddComponent<InputField>();
    nav().SetFocus(field);
    // Two kinds of focus are in play: the navigator's says which control is selected, and
    // events->focus() says which field receives the keyboard. Enter on the selected field gives it
    // the second as well.
    Press(Key::Return);
    ASSERT_EQ(events->focus(), field) << "the field has the keyboard";
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Field") << "the keys are the field's";
    input->InjectPadPress(PadButton::DpadDown);
    Frames(2);
    EXPECT_EQ(events->focus(), nullptr) << "the D-pad takes them back";
    EXPECT_EQ(Focused(), "B") << "and moves on at once";
    // The D-pad has moved the selection to B, so the field must be selected again before Enter can
    // open it.
    nav().SetFocus(field);
    Press(Key::Return);
    ASSERT_EQ(events->focus(), field);
    Press(Key::Tab);
    EXPECT_EQ(events->focus(), nullptr) << "so does Tab";
}

// A carousel moves between its own items.
class Carousel : public Component, public MoveHandler {
  public:
    // Returning true consumes the move and the focus stays put; returning false lets the navigator
    // carry on. Up and Down add no letter to moves, so Right then Down leaves "R".
    bool OnMove(MoveDirection direction) override {
        moves += direction == MoveDirection::Left    ? "L"
                 : direction == MoveDirection::Right ? "R"
                                                     : "";
        return direction == MoveDirection::Left || direction == MoveDirection::Right;
    }
    std::string moves;
};

TEST_F(FocusTest, AControlOrAParentCanTakeTheMoveItself) {
    // The handler sits on the menu, the parent of the focused button, so the move has to be
    // offered to parents too.
    auto* carousel = menu->AddComponent<Carousel>();
    nav().SetFocus(buttons["A"]);
    Press(Key::Right);
    EXPECT_EQ(Focused(), "A") << "the carousel took it";
    Press(Key::Down);
    EXPECT_EQ(Focused(), "D") << "the carousel let it go";
    EXPECT_EQ(carousel->moves, "R");
}

}  // namespace
}  // namespace uitest
