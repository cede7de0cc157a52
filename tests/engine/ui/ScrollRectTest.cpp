// The scroll view: drags, the inertia glide, the elastic and clamped ends, and the
// value-changed event for every kind of movement.
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// A 400x100 viewport in the middle of the screen over a 2000x100 strip of buttons, whose left
// edge starts at the viewport's left edge; scrolling goes to the left (negative x).
class ScrollRectTest : public UiTest {
  protected:
    ScrollRectTest() {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect(canvas->gameObject(), "Viewport", {}, {400, 100});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect(view->gameObject(), "Content", {}, {2000, 100});
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i)
            MakeButton(content->gameObject(), "Card" + std::to_string(i), {0, 0}, {180, 90});
        // Card i is centred 100 + 200 i from the strip's left edge.
        for (int i = 0; i < 10; ++i)
            content->gameObject()
                ->GetChild(static_cast<size_t>(i))
                ->GetComponent<RectTransform>()
                ->SetAnchoredPosition({100.0f + 200.0f * static_cast<float>(i) - 1000, 0});
        scroll->content = content;
        scroll->vertical = false;
        scroll->onValueChanged.AddListener([this](Vec2) { ++changes; });
        Frames(1);
    }

    // Drags from the viewport's centre by dx over seconds and lets go; returns after the release
    // frame.
    void Fling(float dx, float seconds) {
        gestures->Drag({640, 360}, {dx, 0}, seconds);
        while (gestures->busy()) engine.Frame();
        engine.Frame();
    }
    float X() const { return content->anchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, AFlingGlidesWithDeceleratingVelocityAndStops) {
    Fling(-300, 0.25f);
    EXPECT_FALSE(scroll->isDragging());
    const float v0 = scroll->velocity().x;
    ASSERT_LT(v0, -500) << "the fling carries its speed past the release";
    const float x0 = X();
    Seconds(1);
    const float v1 = scroll->velocity().x;
    EXPECT_NEAR(v1 / v0, 0.135f, 0.01f) << "a second keeps decelerationRate of the velocity";
    EXPECT_LT(X(), x0 - 100) << "the strip glides on";
    Seconds(5);
    EXPECT_EQ(scroll->velocity().x, 0);
    const float rest = X();
    const int changesAtRest = changes;
    Frames(10);
    EXPECT_EQ(X(), rest);
    EXPECT_EQ(changes, changesAtRest) << "a resting strip raises nothing";
    EXPECT_GT(rest, -1600) << "stayed inside the strip";
}

TEST_F(ScrollRectTest, NoInertiaStopsAtTheRelease) {
    scroll->inertia = false;
    Fling(-300, 0.25f);
    const float x = X();
    Frames(30);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectTest, AnOverScrolledStripSpringsBackOrNeverPassesTheEnd) {
    gestures->Drag({640, 360}, {200, 0}, 0.3f);
    float farthest = 0;
    while (gestures->busy()) {
        engine.Frame();
        farthest = std::max(farthest, X());
    }
    EXPECT_GT(farthest, 20) << "elastic: the strip follows past its end";
    EXPECT_LT(farthest, 190) << "but less than the pointer moved";
    Seconds(1);
    EXPECT_NEAR(X(), 0, 0.5f) << "and springs back to the end";
    EXPECT_EQ(scroll->velocity().x, 0);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    gestures->Drag({640, 360}, {200, 0}, 0.3f);
    while (gestures->busy()) {
        engine.Frame();
        EXPECT_LE(X(), 0.001f) << "clamped: never past the end";
    }
    Seconds(0.5f);
    gestures->Drag({640, 360}, {-3000, 0}, 0.1f);
    while (gestures->busy()) engine.Frame();
    Seconds(2);
    EXPECT_NEAR(X(), -1600, 0.5f) << "the far end clamps too";
}

TEST_F(ScrollRectTest, ValueChangedFollowsDragInertiaAndMovesByCode) {
    gestures->Drag({640, 360}, {-300, 0}, 0.25f);
    engine.Frame();  // the press
    int before = changes;
    while (gestures->busy()) engine.Frame();
    engine.Frame();
    EXPECT_GT(changes, before + 5) << "while dragging";
    before = changes;
    Frames(10);
    EXPECT_EQ(changes, before + 10) << "once a frame while gliding";
    scroll->StopMovement();
    Frames(2);
    before = changes;
    Frames(5);
    EXPECT_EQ(changes, before) << "stopped";

    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(X(), -1600, 0.01f) << "normalized 1 shows the strip's right end";
    Frames(1);
    EXPECT_EQ(changes, before + 1) << "a move by code";
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4f);
    content->SetAnchoredPosition({-800, 0});
    Frames(1);
    EXPECT_EQ(changes, before + 2) << "an anchored position written by code";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ADragStartedOnACardReleasesItWithoutAClick) {
    // Card 1 spans x 650..830 on screen.
    gestures->Drag({740, 360}, {-120, 0}, 0.2f);
    engine.Frame();
    EXPECT_EQ(presses, "Card1;");
    EXPECT_EQ(releases, "");
    while (gestures->busy()) engine.Frame();
    engine.Frame();
    EXPECT_EQ(releases, "Card1;") << "the drag took the press over";
    EXPECT_EQ(clicks, "");
    EXPECT_LT(X(), -50) << "and the strip moved";
    scroll->StopMovement();
    Frames(1);
    // A tap on a card still clicks it: the strip moved about 110 to the left, so card 2 is there.
    gestures->Tap({740, 360});
    Frames(1);
    EXPECT_EQ(clicks, "Card2;");
}

}  // namespace
}  // namespace uitest
