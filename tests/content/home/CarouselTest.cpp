// The snapping carousels: set-up on the selected entry, the glide that ends in a snap, ties,
// locked entries that never become the selection, and the snap's and the scale's speeds.
#include <cmath>

#include "content/home/HomeFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/selection/OrvCarItem.h"
#include "screens/selection/OrvCarSelection.h"
#include "screens/selection/OrvStageSelection.h"

namespace home_test {
namespace {

constexpr float kStep = 330;  // card width 270 + spacing 60

class CarouselTest : public HomeFixture {
  protected:
    OrvCarSelection& cars() { return *Get<OrvCarSelection>("CarsPanel"); }
    OrvBaseScrollItem& car(int id) { return *Get<OrvCarItem>("CarItem" + std::to_string(id)); }
    float StripX() { return cars().content->anchoredPosition().x; }
    /// Runs frames until the car carousel rests (at most 5 s).
    void UntilRest() {
        for (int i = 0; i < 300 && cars().state != OrvBaseScrollSnap::State::NONE; ++i)
            engine.Frame();
    }
    void UnlockAllCars() {
        for (int id = 1; id <= 5; ++id) data().UnlockCar(id);
    }
};

TEST_F(CarouselTest, OpensCentredOnTheSelectedEntryAtFullFocusScale) {
    data().UnlockCar(3);
    data().carSelect(3);
    data().stageSelect(2);
    data().UnlockStage(2);
    OpenHome();
    Frames(2);  // the strip's first report of its position only re-checks the snap
    EXPECT_FLOAT_EQ(StripX(), -3 * kStep);
    EXPECT_EQ(cars().focusItem.get(), &car(3));
    EXPECT_EQ(cars().state, OrvBaseScrollSnap::State::NONE);
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(car(id).isFocus, id == 3) << id;
        EXPECT_FLOAT_EQ(car(id).transform().localScale.x, id == 3 ? 1.2f : 1.0f) << id;
    }
    // The strip has one empty step of room on each side of its six cards.
    EXPECT_FLOAT_EQ(cars().content->size().x, 8 * kStep);
    Press("TabStages");
    auto* stages = Get<OrvStageSelection>("StagesPanel");
    ASSERT_NE(stages, nullptr);
    EXPECT_FLOAT_EQ(stages->content->anchoredPosition().x, -2 * kStep);
}

TEST_F(CarouselTest, AFlingGlidesThenSnapsTheNearestEntryIntoTheCentre) {
    UnlockAllCars();
    OpenHome();
    Frames(2);
    cars().scroll->SetVelocity({-1200, 0});
    // The snap starts on the first frame the glide is below 100 units/s, not before, not after.
    float lastSpeed = 1200, snapSpeed = -1, snapX = 0;
    for (int i = 0; i < 300 && snapSpeed < 0; ++i) {
        engine.Frame();
        const float speed = std::abs(cars().scroll->velocity().x);
        if (cars().state == OrvBaseScrollSnap::State::MOVE_FOCUS) {
            snapSpeed = speed;
            snapX = StripX();
            EXPECT_GE(lastSpeed, OrvBaseScrollSnap::kSnapSpeed)
                << "the snap waited a frame too long";
        } else {
            EXPECT_EQ(cars().state, OrvBaseScrollSnap::State::SCROLLING);
        }
        lastSpeed = speed;
    }
    ASSERT_GE(snapSpeed, 0) << "the glide never snapped";
    EXPECT_LT(snapSpeed, OrvBaseScrollSnap::kSnapSpeed);
    const int nearest = static_cast<int>(std::lround(-snapX / kStep));
    UntilRest();
    ASSERT_EQ(cars().state, OrvBaseScrollSnap::State::NONE);
    // The glide slows below 100 units/s about 550 units along, nearest to the third car.
    EXPECT_EQ(nearest, 2);
    EXPECT_NEAR(StripX(), -2 * kStep, OrvBaseScrollSnap::kRestDistance);
    EXPECT_EQ(cars().focusItem.get(), &car(2));
    EXPECT_EQ(data().carSelect(), 2);
    EXPECT_TRUE(cars().scroll->inertia);
    Frames(10);  // at rest it stays at rest
    EXPECT_EQ(cars().state, OrvBaseScrollSnap::State::NONE);
}

TEST_F(CarouselTest, OfTwoEntriesEquallyNearTheEarlierOneTakesTheFocus) {
    OpenHome();
    for (const auto& [x, expected] :
         {std::pair{-0.5f * kStep, 0}, std::pair{-2.5f * kStep, 2}, std::pair{-4.6f * kStep, 5}}) {
        cars().content->SetAnchoredPosition({x, 0});
        cars().CheckForcus();
        EXPECT_EQ(cars().focusItem.get(), &car(expected)) << x;
        EXPECT_FLOAT_EQ(car(expected).scaleTarget.x, 1.2f) << x;
    }
}

TEST_F(CarouselTest, DraggingOntoALockedCarKeepsTheSelectionAndTheRaceUsesIt) {
    OpenHome();
    // A slow drag a little short of one step, let go: the glide ends on car 1, which is locked.
    Drag("CarStrip", -220, 0, 1.0f);
    UntilRest();
    EXPECT_NEAR(StripX(), -kStep, OrvBaseScrollSnap::kRestDistance);
    EXPECT_EQ(cars().focusItem.get(), &car(1));
    EXPECT_EQ(data().carSelect(), 0);
    // Tapping the centred locked car offers it for sale (the base step returns early).
    Tap("CarItem1");
    EXPECT_EQ(Top(), "PurchaseConfirm");
}

TEST_F(CarouselTest, TheSnapRunsAt900UnitsASecondAndTheFocusGrowsAt5ASecond) {
    data().UnlockCar(1);
    OpenHome();
    Tap("CarItem1");  // the tap's frame already moves the strip one step of 15 units
    EXPECT_EQ(cars().state, OrvBaseScrollSnap::State::MOVE_FOCUS);
    EXPECT_NEAR(StripX(), -15, 0.01);
    EXPECT_NEAR(car(1).currentScale.x, 1 + 5.0f / 60, 1e-4);
    EXPECT_NEAR(car(0).currentScale.x, 1.2f - 5.0f / 60, 1e-4);
    Frames(9);
    EXPECT_NEAR(StripX(), -150, 0.01);
    EXPECT_FLOAT_EQ(car(1).currentScale.x, 1.2f);
    EXPECT_FLOAT_EQ(car(0).currentScale.x, 1.0f);
    UntilRest();
    EXPECT_NEAR(StripX(), -kStep, OrvBaseScrollSnap::kRestDistance);
    EXPECT_EQ(data().carSelect(), 1);
}

}  // namespace
}  // namespace home_test
