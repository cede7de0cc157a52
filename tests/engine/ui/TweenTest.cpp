// Tweens: easing curves, exact ends, real and game time, delays, cancelling, chains and
// destroyed targets.
#include "UiFixture.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using TweenTest = UiTest;

// Easing curves are checked first as plain functions, by calling Easing::Evaluate with no engine
// at all. The later tests start tweens on objects of the fixture's engine and step it in whole
// frames, so a time in seconds becomes a frame count: 0.1 s is 6 frames and 0.6 s is 36. Nothing
// moves between those steps, which is why a value can be read or changed by hand at a known
// moment. Each test gets a new engine, so no tween carries over from one to the next.
TEST(EasingTest, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // Worked points: QuadInOut is 2t² in its first half, so 0.25 gives 0.125, and mirrors that in
    // the second, so 0.75 gives 0.875. BounceOut first touches 1 at t = 1/2.75, where its first
    // arc ends.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},     {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.75f, 0.875f}, {Ease::BounceOut, 1 / 2.75f, 1},
        {Ease::CubicOut, 0.5f, 0.875f},   {Ease::SineInOut, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease);
    // Goes through the curves by number, so one declared after BounceOut would not be reached. The
    // ends are compared exactly, without the tolerance used above.
    for (int e = 0; e <= static_cast<int>(Ease::BounceOut); ++e) {
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 7), 1.0f) << "progress past the end " << e;
    }
    float peak = 0;
    // Samples 0.01 to 0.99 and leaves out both ends, which are pinned to 0 and 1 and could not
    // show an overshoot.
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, Easing::Evaluate(Ease::ElasticOut, i / 100.0f));
    EXPECT_GT(peak, 1.2f) << "the elastic curve overshoots";
    EXPECT_GT(Easing::Evaluate(Ease::BackOut, 0.6f), 1.0f) << "so does the back curve";
}

TEST_F(TweenTest, TweensLandExactlyOnTheirTarget) {
    for (Ease ease :
         {Ease::QuadOut, Ease::ElasticOut, Ease::BackOut, Ease::BounceOut, Ease::Linear}) {
        GameObject* o = engine.CreateObject("Button");
        tween->ScaleTo(o, {1.3f, 1.3f, 1.3f}, 0.1f).SetEase(ease);
        Seconds(0.1f);
        EXPECT_EQ(o->transform().localScale, (Vec3{1.3f, 1.3f, 1.3f})) << static_cast<int>(ease);
        EXPECT_FALSE(tween->IsTweening(o));
        // Starts from the 1.3 the first tween left behind, so the way back is tested from a real
        // end value.
        tween->ScaleTo(o, {1, 1, 1}, 0.6f).SetEase(ease);
        Seconds(0.6f);
        EXPECT_EQ(o->transform().localScale, (Vec3{1, 1, 1})) << static_cast<int>(ease);
    }
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozen) {
    GameObject* coin = engine.CreateObject("Coin");
    GameObject* car = engine.CreateObject("Car");
    engine.SetTimeScale(0);
    tween->ScaleTo(coin, {1, 1.2f, 1}, 0.5f).SetIgnoreTimeScale(true);
    tween->MoveLocalX(car, 10, 0.5f);
    // 15 of 30 frames. The bounds are loose because no ease is set here and the default curve is
    // not the subject.
    Seconds(0.25f);
    EXPECT_GT(coin->transform().localScale.y, 1.05f);
    EXPECT_LT(coin->transform().localScale.y, 1.2f);
    Seconds(0.25f);
    EXPECT_EQ(coin->transform().localScale.y, 1.2f);
    EXPECT_EQ(car->transform().localPosition.x, 0) << "game time stands still";
    EXPECT_TRUE(tween->IsTweening(car));
    // The frozen half second counted for nothing, so the car still needs its full 30 frames.
    engine.SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(car->transform().localPosition.x, 10);
}

TEST_F(TweenTest, ADelayShiftsTheStartAndTakesTheValueThen) {
    GameObject* o = engine.CreateObject("Panel");
    bool done = false;
    tween->MoveLocalX(o, 100, 1).SetDelay(0.5f).SetOnComplete([&] { done = true; });
    Seconds(0.25f);
    o->transform().localPosition.x = 20;  // moved during the delay: the tween starts from here
    Seconds(0.25f);
    EXPECT_NEAR(o->transform().localPosition.x, 20, 1e-3f);
    Seconds(0.5f);
    // From 20 to 100, half way is 60; a start value taken at the call would give 50. One frame of
    // even motion is 80 / 60 = 1.33 units, so the tolerance of 0.5 also catches a start that is
    // one frame off.
    EXPECT_NEAR(o->transform().localPosition.x, 60, 0.5f) << "half way after the delay";
    EXPECT_FALSE(done);
    Seconds(0.5f);
    EXPECT_EQ(o->transform().localPosition.x, 100);
    EXPECT_TRUE(done);
}

// The short button bounce: up in 0.1 s, the action, back down in 0.6 s; on real time.
TEST_F(TweenTest, AChainedBounceCallsBackOnTimeAndCancelStopsIt) {
    GameObject* button = engine.CreateObject("BtnPause");
    double actionAt = -1;
    double settledAt = -1;
    auto bounce = [&] {
        // Clears what an earlier tap left running, so two scale tweens never pull at the button
        // together.
        tween->CancelAll(button);
        tween->ScaleTo(button, {1.3f, 1.3f, 1.3f}, 0.1f)
            .SetEase(Ease::QuadOut)
            .SetIgnoreTimeScale(true)
            .SetOnComplete([&] {
                // Starts a tween on the same object from inside the completion of another, so the
                // tween module must accept new work at that point.
                tween->ScaleTo(button, {1, 1, 1}, 0.6f)
                    .SetEase(Ease::ElasticOut)
                    .SetIgnoreTimeScale(true)
                    .SetOnComplete([&] { settledAt = engine.time().realtimeSinceStartup; });
                actionAt = engine.time().realtimeSinceStartup;
            });
    };
    engine.SetTimeScale(0);
    const double start = engine.time().realtimeSinceStartup;
    bounce();
    Seconds(1);
    // The steps end after 6 and 6 + 36 = 42 frames. A frame lasts about 0.0167 s, so a callback
    // one frame late fails the tolerance.
    EXPECT_NEAR(actionAt - start, 0.1, 1e-6);
    EXPECT_NEAR(settledAt - start, 0.7, 1e-6) << "the second step follows on at once";
    EXPECT_EQ(button->transform().localScale, (Vec3{1, 1, 1}));

    // Tapped again half way: everything running is cancelled without its callbacks.
    actionAt = settledAt = -1;
    bounce();
    // Three of the six frames up, so the first step is still running when it is cancelled.
    Seconds(0.05f);
    const Vec3 midway = button->transform().localScale;
    tween->CancelAll(button);
    EXPECT_FALSE(tween->IsTweening(button));
    Seconds(1);
    EXPECT_EQ(actionAt, -1);
    EXPECT_EQ(settledAt, -1);
    EXPECT_EQ(button->transform().localScale, midway) << "left where it was";
}

TEST_F(TweenTest, FadesValuesAndDestroyedTargets) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {}, {100, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* backdrop = MakeRect(canvas->gameObject(), "Backdrop", {}, {100, 100});
    auto* image = backdrop->gameObject()->AddComponent<Image>();
    tween->FadeTo(panel->gameObject(), 0, 0.2f);
    tween->FadeTo(backdrop->gameObject(), 0.86f, 0.2f);
    // The panel now has a fade and a move at once, and a value tween joins them below; none may
    // replace another.
    tween->MoveAnchoredTo(panel, {0, 300}, 0.2f).SetEase(Ease::QuadInOut);
    std::vector<float> values;
    tween->ValueTo(panel->gameObject(), 0, 10, 0.1f, [&](float v) { values.push_back(v); });
    Seconds(0.2f);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(image->color.a, 0.86f);
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, 300}));
    // Six frames make six calls, the last with the end value: none for the start, and none in the
    // six frames after the end. The assertion also keeps back() off an empty list.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values.back(), 10);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));

    bool called = false;
    tween->ScaleTo(backdrop->gameObject(), {2, 2, 2}, 0.5f).SetOnComplete([&] { called = true; });
    Frames(2);
    engine.Destroy(backdrop->gameObject());
    // Twice the tween's length, so a callback that survived the object would have fired by now.
    Seconds(1);
    EXPECT_FALSE(called) << "a destroyed object's tween is dropped";
    EXPECT_EQ(tween->activeCount(), 0u);
}

}  // namespace
}  // namespace uitest
