// Layout arithmetic: anchors, pivots, offsets, the canvas scaler and the grid.
#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace uitest {
namespace {

// Floats near 1280 are about 0.00012 apart, so this leaves room for several roundings while still
// catching a real layout error.
constexpr float kEps = 1e-3f;

// A failure is reported at the lines in here and not at the caller, so what has to name the case
// and the quantity.
void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what << " x";
    EXPECT_NEAR(got.y, want.y, kEps) << what << " y";
}

using LayoutTest = UiTest;

// A 400x200 parent centred on a 1280x720 canvas (scale 1): its lower left is at (440, 260)
// in canvas world space (screen pixels, y up).
TEST_F(LayoutTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
    // The first five vectors are written to the rectangle; size and worldMin are the expected
    // results.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 size, worldMin;
    };
    // The size is the anchor span times the parent's size, plus sizeDelta: with margins, 400 - 20
    // = 380 by 200 - 40 = 160. The anchored position runs from the anchor point to the pivot. For
    // the upper-left anchor that point is (440, 460); adding (5, -5) puts the pivot at (445, 455),
    // and the 40 of height below it gives a lower left of (445, 415).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {100, 50},
         {590, 335}},
        {"corner pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 20},
         {100, 50},
         {100, 50},
         {650, 380}},
        {"upper-left anchor", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {80, 40}, {80, 40}, {445, 415}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {440, 260}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {380, 160},
         {450, 280}},
        {"right half, pivot right",
         {0.5f, 0},
         {1, 1},
         {1, 0.5f},
         {-10, 0},
         {0, 0},
         {200, 200},
         {630, 260}},
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas->gameObject(), "Parent", {0, 0}, {400, 200});
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(parent->gameObject(), c.what, {}, {});
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        // The position is written last because it is measured from the anchors and pivot set just
        // above.
        rt->SetAnchoredPosition(c.anchored);
        ExpectNear(rt->rect().size(), c.size, std::string(c.what) + " size");
        // Corners run from the lower left: 0 is lower left, 1 upper left, 2 upper right.
        ExpectNear(rt->GetWorldCorners()[0], c.worldMin, std::string(c.what) + " lower left");
        ExpectNear(rt->anchoredPosition(), c.anchored, std::string(c.what) + " anchored");
    }
}

TEST_F(LayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {}, {});
    panel->Stretch();
    ExpectNear(panel->offsetMax(), {0, 0}, "stretched offsetMax");
    panel->SetOffsetMax({0, -90});  // the banner lowers the top edge by 90
    ExpectNear(panel->rect().size(), {1280, 630}, "size after offsetMax");
    ExpectNear(panel->GetWorldCorners()[0], {0, 0}, "lower left kept");
    ExpectNear(panel->GetWorldCorners()[2], {1280, 630}, "upper right lowered");
    // Only the lower left moves, so the panel shrinks from 1280x630 to 1250x620. The -90 written
    // earlier must survive this and is read back below.
    panel->SetOffsetMin({30, 10});
    ExpectNear(panel->GetWorldCorners()[0], {30, 10}, "lower left moved");
    ExpectNear(panel->GetWorldCorners()[2], {1280, 630}, "upper right kept");
    ExpectNear(panel->offsetMin(), {30, 10}, "offsetMin read back");
    ExpectNear(panel->offsetMax(), {0, -90}, "offsetMax read back");
}

TEST_F(LayoutTest, WritingTheLocalPositionMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect(canvas->gameObject(), "Content", {50, 0}, {100, 100});
    content->anchorMin = content->anchorMax = {0, 1};  // reference point: the canvas's upper left
    content->SetAnchoredPosition({50, -50});
    // The anchored position is not a separate stored truth: a write to the local position shows up
    // in it, here -50 + 30 = -20.
    content->transform().localPosition.y += 30;  // what a tween of the local position does
    ExpectNear(content->anchoredPosition(), {50, -20}, "after a local write");
    // The pivot is the centre, now placed on the canvas's upper-left corner. Half of the 100x100
    // square hangs outside, and since screen y runs down, its upper left is at (-50, -50).
    content->SetAnchoredPosition({0, 0});
    ExpectNear(content->GetScreenCorners()[1], {-50, -50}, "upper left on screen");

    // Moved under another parent keeping its world position, it stays where it was on screen.
    RectTransform* other = MakeRect(canvas->gameObject(), "Other", {300, 100}, {200, 200});
    RectTransform* label = MakeRect(canvas->gameObject(), "Label", {-100, 50}, {80, 20});
    const Vec2 before = label->ScreenCenter();
    // With true the world position is kept and the anchored one is worked out anew: (-100 - 300,
    // 50 - 100) = (-400, -50).
    label->gameObject()->SetParent(other->gameObject(), true);
    ExpectNear(label->ScreenCenter(), before, "kept on screen");
    ExpectNear(label->anchoredPosition(), {-400, -50}, "anchored to the new parent");
    // With false the anchored numbers are kept instead, so the label does move on screen.
    label->gameObject()->SetParent(canvas->gameObject(), false);
    ExpectNear(label->anchoredPosition(), {-400, -50},
               "without keeping: the anchored position stays");
}

TEST_F(LayoutTest, ScalerFitsTheReferenceResolutionToTheScreen) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        float match, constant;
        Vec2 screen;
        float scale;
    };
    // The match value blends the width and height ratios by powers, not by a plain average: at 0.5
    // the ratios 1.6 and 1.2 give sqrt(1.92), about 1.386, where an average would give 1.4.
    // ConstantPixelSize ignores the reference resolution and uses the constant 2.
    const Case cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 1, {1280, 720}, 1.6f},  // width 1280/800
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1, 1, {1280, 720}, 1.2f},  // height 720/600
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         0.5f,
         1,
         {1280, 720},
         std::sqrt(1.6f * 1.2f)},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 1, {400, 300}, 0.5f},
        {CanvasScaler::ScaleMode::ConstantPixelSize, 0.5f, 2, {1280, 720}, 2},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->referenceResolution = {800, 600};
    RectTransform* corner = MakeRect(canvas->gameObject(), "TopRight", {}, {100, 40});
    // With anchors and pivot all on the upper-right corner, an anchored position of zero keeps the
    // element in that corner whatever the canvas size.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    for (const Case& c : cases) {
        backend->Resize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->uiScaleMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        scaler->scaleFactor = c.constant;
        // No frame runs after the resize and the new settings, so the scale must be up to date
        // whenever it is read.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, kEps);
        // The canvas is measured in its own units, screen pixels divided by the scale: 1280x720 at
        // 1.6 is 800x450.
        ExpectNear(canvas->size(), c.screen / c.scale, "canvas size");
        // The corner element hugs the screen's upper-right corner at any scale.
        ExpectNear(corner->GetScreenCorners()[2], {c.screen.x, 0}, "top-right corner on screen");
        // The element is 100x40 canvas units, so at scale 1.6 it covers 160x64 pixels and its
        // lower left is at (1120, 64), with screen y running down.
        ExpectNear(corner->GetScreenCorners()[0], {c.screen.x - 100 * c.scale, 40 * c.scale},
                   "its lower left");
    }
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInCells) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect(canvas->gameObject(), "Grid", {}, {600, 400});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding.left = 5;
    grid->padding.top = 7;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    // The cells start at 1x1, so the 100x50 found later can only come from the grid.
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeRect(content->gameObject(), "Cell" + std::to_string(i), {}, {1, 1}));
    cells[1]->gameObject()->SetActive(false);  // an inactive child takes no cell
    grid->SetLayout();
    // These are cell centres measured from the grid's upper left, with y negative going down. A
    // column step is 100 + 10 and a row step 50 + 20, so the second cell is at x 5 + 110 + 50 =
    // 165 and the second row at y -(7 + 70 + 25) = -102.
    const Vec2 want[] = {{5 + 50, -(7 + 25)},
                         {5 + 110 + 50, -(7 + 25)},
                         {5 + 50, -(7 + 70 + 25)},
                         {5 + 110 + 50, -(7 + 70 + 25)}};
    // Cell 1 is inactive, so cell 2 moves up into the second place and the others follow it.
    const RectTransform* active[] = {cells[0], cells[2], cells[3], cells[4]};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(active[i]->anchoredPosition(), want[i], "cell " + std::to_string(i));
        ExpectNear(active[i]->rect().size(), {100, 50}, "cell size");
    }
    // Upper-left of the grid at world (340, 560): the first cell's upper left is padded in.
    ExpectNear(cells[0]->GetWorldCorners()[1], {345, 553}, "first cell's upper left");

    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // (590 + 10) / 110 columns fit
    // The answer is how many columns the width holds, not how many are filled: five for four
    // children. A sixth would need 6 * 110 - 10 = 650 of the 600.
    EXPECT_EQ(grid->Columns(4), 5);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;  // a one-row strip, as the carousels use
    grid->SetLayout();
    // With one row, each active child gets its own column. Cell 4 is the fourth of them, at x 5 +
    // 330 + 50 = 385.
    ExpectNear(cells[4]->anchoredPosition(), {5 + 3 * 110 + 50, -(7 + 25)},
               "fourth cell in one row");
}

}  // namespace
}  // namespace uitest
