// Routing of touches: the topmost element wins, canvas groups and the event system switch,
// held buttons, sliders, text fields, and finding elements by name for the script runner.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using EventSystemTest = UiTest;
using Type = PointerEvent::Type;

// The third argument of MakeCanvas orders the canvases, so Back with 5 lies above Front with 0
// despite the names. On screen Under spans x 540 to 740 and Over 590 to 790: a tap at 600 is
// inside both and goes to Over, one at 560 only reaches Under, and LowCanvas gets neither.
TEST_F(EventSystemTest, TheTopmostElementTakesTheTap) {
    Canvas* back = MakeCanvas("Back", 1, 5);
    Canvas* front = MakeCanvas("Front", 1, 0);
    MakeButton(back->gameObject(), "Under", {0, 0}, {200, 200});
    MakeButton(back->gameObject(), "Over", {50, 0}, {200, 200});  // later sibling: drawn on top
    MakeButton(front->gameObject(), "LowCanvas", {0, 0}, {200, 200});
    gestures->Tap({600, 360});  // inside Under and Over (and LowCanvas, on a lower canvas)
    gestures->Tap({560, 360});  // Under only on the higher canvas
    Frames(1);
    // The fixture's record grows through the whole test, so each later expectation repeats what
    // came before it.
    EXPECT_EQ(clicks, "Over;Under;");

    // A plain image on top blocks the button beneath it; one that is not a raycast target does not.
    RectTransform* cover = MakeRect(back->gameObject(), "Cover", {0, 0}, {400, 400});
    auto* image = cover->gameObject()->AddComponent<Image>();
    // Cover spans 440 to 840 across and 160 to 560 down and was added last, so it lies over the
    // spot that Over answered before.
    gestures->Tap({600, 360});
    Frames(1);
    EXPECT_EQ(clicks, "Over;Under;");
    image->raycastTarget = false;
    gestures->Tap({600, 360});
    Frames(1);
    EXPECT_EQ(clicks, "Over;Under;Over;");
    // Outside every element nothing happens.
    gestures->Tap({20, 20});
    Frames(1);
    EXPECT_EQ(clicks, "Over;Under;Over;");
}

// Below fills the same square as the panel, and Inside lies on the panel's middle, so one tap
// position tries each setting. The flags are changed step by step and carry over from one part to
// the next.
TEST_F(EventSystemTest, GroupsAndTheSwitchKeepTouchesAway) {
    Canvas* canvas = MakeCanvas();
    Button* below = MakeButton(canvas->gameObject(), "Below", {0, 0}, {300, 300});
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* inside = MakeButton(panel->gameObject(), "Inside", {0, 0}, {100, 100});
    const Vec2 centre{640, 360};

    group->interactable = false;
    gestures->Tap(centre);
    Frames(1);
    EXPECT_EQ(clicks, "") << "a non-interactive group swallows the tap";
    // The button's own flag was never touched; the answer takes in the group above it.
    EXPECT_FALSE(inside->IsInteractable());

    group->blocksRaycasts = false;
    gestures->Tap(centre);
    Frames(1);
    EXPECT_EQ(clicks, "Below;") << "a group that lets touches through";

    // The group still lets touches through here, so this tap does arrive at Below.
    below->interactable = false;
    gestures->Tap(centre);
    Frames(1);
    EXPECT_EQ(clicks, "Below;") << "a non-interactive button takes the tap and does nothing";

    // Below stays non-interactive from here on, so a further click can only come from Inside.
    group->blocksRaycasts = true;
    group->interactable = true;
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr) << "made on the first touch";
    es->SetEnabled(false);
    gestures->Tap(centre);
    // This pointer goes down while the switch is off and is never lifted. It must neither press
    // anything now nor get in the way of the tap after the switch is back on.
    Pointer(Type::Down, centre, 3);
    Frames(2);
    EXPECT_EQ(clicks, "Below;") << "switched off, nothing receives anything";
    // The one press on record is from the earlier tap that clicked Below.
    EXPECT_EQ(presses, "Below;");
    es->SetEnabled(true);
    gestures->Tap(centre);
    Frames(1);
    EXPECT_EQ(clicks, "Below;Inside;");
}

TEST_F(EventSystemTest, AHeldButtonReportsPressAndRelease) {
    Canvas* canvas = MakeCanvas();
    Button* gas = MakeButton(canvas->gameObject(), "Gas", {400, -200}, {200, 200});
    Button* brake = MakeButton(canvas->gameObject(), "Brake", {-400, -200}, {200, 200});
    // Interface offsets turned into screen positions: 640 + 400 and 360 + 200 for the gas, 640 -
    // 400 and 360 + 200 for the brake.
    const Vec2 gasAt{1040, 560}, brakeAt{240, 560};

    Pointer(Type::Down, gasAt, 1);
    Frames(1);
    EXPECT_EQ(presses, "Gas;");
    EXPECT_TRUE(gas->isPressed());
    Pointer(Type::Down, brakeAt, 2);             // a second finger on the other pedal
    Pointer(Type::Move, gasAt + Vec2{4, 3}, 1);  // the first one wobbles a little
    // Held for a full second, so that neither the time nor the small move, five pixels in length
    // and still well inside the button, ends the press.
    Seconds(1);
    EXPECT_EQ(presses, "Gas;Brake;");
    EXPECT_EQ(releases, "");
    EXPECT_TRUE(gas->isPressed() && brake->isPressed());

    // Lifting pointer 1 must release only the button that this pointer pressed.
    Pointer(Type::Up, gasAt, 1);
    Frames(1);
    EXPECT_EQ(releases, "Gas;");
    EXPECT_FALSE(gas->isPressed());
    EXPECT_TRUE(brake->isPressed());

    // Closing the gate while the brake is held lets it go.
    EventSystem::current()->SetEnabled(false);
    // No frame runs between the switch and this check: the release is reported at once, inside
    // SetEnabled. A pedal would otherwise stay down for good.
    EXPECT_EQ(releases, "Gas;Brake;");
    // Only the gas was lifted normally. The brake's forced release is reported as a release but
    // not as a click.
    EXPECT_EQ(clicks, "Gas;");
    // The finger really leaves the screen only now, and that must not report the brake's release a
    // second time.
    Pointer(Type::Up, brakeAt, 2);
    Frames(1);
    EXPECT_EQ(releases, "Gas;Brake;");
}

TEST_F(EventSystemTest, ASliderFollowsThePointerAndCode) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect(canvas->gameObject(), "Bar", {0, 0}, {400, 40});
    bar->gameObject()->AddComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(bar->gameObject(), "Fill", {}, {});
    // With no size of its own the fill takes its width from the part of the bar it is stretched
    // over, which is how the slider can drive it.
    fill->sizeDelta = {0, 0};
    fill->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->SetMaxValue(100);
    std::vector<float> seen;
    // Added after the maximum is set, so the list holds only changes made from here on.
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(150);
    EXPECT_EQ(slider->value(), 100) << "limited to the maximum";
    slider->SetValue(100);
    // The first call went from 150 down to 100 and was reported with the limited value; setting
    // 100 again changes nothing and stays silent.
    EXPECT_EQ(seen, (std::vector<float>{100})) << "no event without a change";
    slider->SetValue(20);
    // A value of 20 out of 100 on a bar 400 wide gives 80, and it holds without a frame in
    // between.
    EXPECT_NEAR(fill->rect().width, 80, 1e-3f) << "the fill spans the value";

    // The bar spans x 440 to 840. The drag starts at 540, (540 - 440) / 400 = 0.25, and ends at
    // 740, which is 0.75, hence 25 and 75 on the scale to 100.
    gestures->Drag({540, 360}, {200, 0}, 0.2f);  // from a quarter to three quarters
    engine.Frame();
    EXPECT_NEAR(slider->value(), 25, 0.01f) << "the press sets the value";
    while (gestures->busy()) engine.Frame();
    // One more frame after the gesture is finished, so that its last pointer event has been
    // handled before the value is read.
    engine.Frame();
    EXPECT_NEAR(slider->value(), 75, 0.01f);
    EXPECT_GT(seen.size(), 4u);

    slider->SetMaxValue(50);
    EXPECT_EQ(slider->value(), 50) << "a lower maximum limits the value again";
    // The drop from 75 to 50 comes from the new limit and not from SetValue, and listeners still
    // hear of it.
    EXPECT_EQ(seen.back(), 50);
}

TEST_F(EventSystemTest, ATextFieldTakesTypingWhileFocused) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas->gameObject(), "Feedback", {0, 0}, {400, 60});
    box->gameObject()->AddComponent<Image>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    RectTransform* label = MakeRect(box->gameObject(), "Label", {}, {380, 50});
    field->textComponent = label->gameObject()->AddComponent<Text>();
    field->characterLimit = 6;
    std::string ended;
    int changed = 0;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    field->onValueChanged.AddListener([&](const std::string&) { ++changed; });
    MakeButton(canvas->gameObject(), "Elsewhere", {0, 200}, {100, 50});

    // Text that arrives without focus is dropped, not kept: it does not turn up after the tap
    // below either.
    input->InjectText("ignored");
    Frames(1);
    EXPECT_EQ(field->text(), "") << "not focused yet";
    gestures->Tap({640, 360});
    Frames(1);
    EXPECT_TRUE(field->isFocused());
    input->InjectText("héllo");
    Frames(1);
    input->InjectText("wörld");  // cut at six characters
    Frames(1);
    // The limit counts characters, not bytes. The first text has 5 characters but 6 bytes in
    // UTF-8, so a limit in bytes would have left no room for the w.
    EXPECT_EQ(field->text(), "héllow");
    // The key is held for one frame and then released, and this removes exactly one character.
    input->InjectKey(Key::Backspace, true);
    Frames(1);
    input->InjectKey(Key::Backspace, false);
    Frames(1);
    EXPECT_EQ(field->text(), "héllo");
    // Three changes: the first text, the one letter that still fitted, and the backspace. The
    // ignored text did not count.
    EXPECT_EQ(changed, 3);
    gestures->Tap({640, 160});  // pressing elsewhere ends the edit
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "héllo");
    // The tap that ends the edit is not used up by that; the button under it is clicked as well.
    EXPECT_EQ(clicks, "Elsewhere;");
    Frames(1);
    EXPECT_EQ(field->textComponent->text, "héllo") << "the label shows the text without a caret";
}

// Two buttons share a name and a position, and High is ordered above Low, so a bare name finds the
// one on High. A path may give only the last names, as in Paused/BtnResume, or start at the
// canvas.
TEST_F(EventSystemTest, ElementsAreFoundByNameOrPathTopmostFirst) {
    Canvas* low = MakeCanvas("Low", 1, 0);
    Canvas* high = MakeCanvas("High", 1, 1);
    RectTransform* paused = MakeRect(high->gameObject(), "Paused", {}, {300, 300});
    MakeButton(paused->gameObject(), "BtnResume", {0, 0}, {100, 50});
    MakeButton(low->gameObject(), "BtnResume", {0, 0}, {100, 50});
    Button* hidden = MakeButton(high->gameObject(), "BtnHome", {0, 0}, {100, 50});
    hidden->gameObject()->SetActive(false);

    GameObject* top = ui->FindElement("BtnResume");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Path(), "High/Paused/BtnResume");
    EXPECT_EQ(ui->FindElement("Paused/BtnResume"), top);
    GameObject* lowButton = ui->FindElement("Low/BtnResume");
    ASSERT_NE(lowButton, nullptr) << "a whole path matches";
    EXPECT_NE(lowButton, top);
    // As plain text this is the end of the real path, so a simple comparison of endings would
    // wrongly find the button.
    EXPECT_EQ(ui->FindElement("used/BtnResume"), nullptr) << "a path matches whole names";
    EXPECT_EQ(ui->FindElement("BtnHome"), nullptr) << "inactive elements are not found";
    EXPECT_EQ(top->GetComponent<RectTransform>()->ScreenCenter(), (Vec2{640, 360}));
}

TEST_F(EventSystemTest, ASceneWithoutCanvasesLeavesTouchesAlone) {
    gestures->Tap({100, 100});
    Frames(2);
    // The event system is made on the first touch only where there is a canvas to receive it. The
    // object count below shows that the touch created nothing else either.
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

}  // namespace
}  // namespace uitest
