/*
 * Moves a strip of entries so that one of them rests in the centre, as a small state machine run
 * by Update. Movement of the scroll view puts it in SCROLLING, where the nearest entry takes the
 * focus each frame; once the strip is released and slow, OnScrolling switches inertia off and
 * hands over to MOVE_FOCUS. MoveToFocus then slides the strip to targetPos, returns to NONE and
 * gives inertia back. Derived carousels supply the starting entry and store the choice, through
 * SelectDefualtItem and SelectFocus.
 */
#include "screens/selection/OrvBaseScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiModule.h"

namespace {
constexpr engine::Vec3 kFocusScale{1.2f, 1.2f, 1};
constexpr engine::Vec3 kRestScale{1, 1, 1};
}  // namespace

OrvBaseScrollItem* OrvBaseScrollSnap::ItemAt(size_t index) const {
    return index < items.size() ? items[index].get() : nullptr;
}

OrvBaseScrollItem* OrvBaseScrollSnap::ItemWithId(int id) const {
    for (const auto& weak : items)
        if (OrvBaseScrollItem* item = weak.get(); item && item->id == id) return item;
    return nullptr;
}

int OrvBaseScrollSnap::IndexOf(const OrvBaseScrollItem* item) const {
    // The null test matters: an entry that is gone also reads as null, and a null item would
    // otherwise match it.
    for (size_t i = 0; i < items.size(); ++i)
        if (item && items[i].get() == item) return static_cast<int>(i);
    return -1;
}

bool OrvBaseScrollSnap::OnMove(engine::MoveDirection direction) {
    using engine::MoveDirection;
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    engine::UiModule* ui = engine::UiModule::Of(engine());
    engine::Selectable* focused = ui ? ui->navigator().focused() : nullptr;
    // With nothing focused in the UI the move starts from the centred entry. A focused control
    // that is not an entry gives index -1, and the move is left unhandled.
    const OrvBaseScrollItem* from =
        focused ? focused->GetComponent<OrvBaseScrollItem>() : focusItem.get();
    const int at = IndexOf(from);
    if (at < 0) return false;
    const int step = direction == MoveDirection::Right ? 1 : -1;
    OrvBaseScrollItem* next = at + step < 0 ? nullptr : ItemAt(static_cast<size_t>(at + step));
    // Reported as handled, unlike up and down, although nothing moves.
    if (!next) return true;                 // the strip ends here
    OrvBaseScrollSnap::OnSelectItem(next);  // the swipe's move, never the tap's purchase
    if (auto* button = next->GetComponent<engine::Button>()) ui->navigator().SetFocus(button);
    return true;
}

engine::Selectable* OrvBaseScrollSnap::OnEnter(engine::Selectable* target) {
    OrvBaseScrollItem* centred = focusItem.get();
    // Without a centred entry, or when it has no button, the focus goes to the target it was
    // heading for.
    engine::Button* button = centred ? centred->GetComponent<engine::Button>() : nullptr;
    return button ? button : target;
}

float OrvBaseScrollSnap::Step() const {
    const auto* grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    return grid ? grid->cellSize.x + grid->spacing.x : 0;
}

void OrvBaseScrollSnap::SetInertia(bool on) {
    if (scroll) scroll->inertia = on;
}

void OrvBaseScrollSnap::FocusOnly(const OrvBaseScrollItem* focused) {
    for (const auto& weak : items)
        if (OrvBaseScrollItem* item = weak.get()) item->SetFocus(item == focused);
}

void OrvBaseScrollSnap::OnEnable() {
    SetUpCarousel();
}

// Sizes the strip, picks the starting entry and jumps to it. The width is set before the grid is
// laid out, so the cells are placed in the new size; five entries with a step of 300 give (5 + 2)
// * 300 = 2100.
void OrvBaseScrollSnap::SetUpCarousel() {
    engine::RectTransform* strip = content.get();
    if (!strip) return;
    // One empty step of room on each side of the entries.
    strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                     Step() * static_cast<float>(items.size() + 2));
    if (auto* grid = strip->GetComponent<engine::GridLayoutGroup>()) grid->SetLayout();
    // Cleared because the base SelectDefualtItem picks nothing; the focus of the last visit would
    // otherwise survive and hide the need for the fallback.
    focusItem = nullptr;
    SelectDefualtItem();
    if (!focusItem) focusItem = ItemAt(0);  // a stored selection no entry shows: the first
    for (const auto& weak : items) {
        OrvBaseScrollItem* item = weak.get();
        if (!item) continue;
        item->isFocus = item == focusItem.get();
        // Set at once instead of through FocusOnly, which would let the entries ease to their
        // sizes after the carousel appears.
        item->SetScaleWithoutAnim(item->isFocus ? kFocusScale : kRestScale);
    }
    held_ = false;
    StartMoveContentToFocus(false);
}

void OrvBaseScrollSnap::StartMoveContentToFocus(bool isAnim) {
    engine::RectTransform* strip = content.get();
    if (!strip) return;
    const engine::Vec2 now = strip->anchoredPosition();
    currentPos = {now.x, now.y, 0};
    // No focused entry, or one not in the list, counts as the first.
    const int index = std::max(0, IndexOf(focusItem.get()));
    // The strip moves left as the index grows: with a step of 300, entry 0 is centred at x = 0 and
    // entry 2 at x = -600.
    targetPos = {-Step() * static_cast<float>(index), currentPos.y, 0};
    if (isAnim) {
        state = State::MOVE_FOCUS;
        return;
    }
    // The jump leaves current and target equal and the state at NONE, so Update has no move to
    // carry on.
    currentPos = targetPos;
    strip->SetAnchoredPosition({currentPos.x, currentPos.y});
    state = State::NONE;
}

void OrvBaseScrollSnap::Update() {
    // A strip the finger lets go of without a fling does not move again by itself, so letting
    // go counts as a movement: a slow release snaps like a glide that slowed down.
    const bool held = scroll && scroll->isDragging();
    // True only in the one frame where the hold ends, since held_ still has last frame's value.
    if (held_ && !held) OnScrolling({});
    held_ = held;
    switch (state) {
        case State::MOVE_FOCUS:
            MoveToFocus();
            break;
        case State::SCROLLING:
            CheckForcus();
            break;
        case State::NONE:
            break;
    }
}

void OrvBaseScrollSnap::MoveToFocus() {
    engine::RectTransform* strip = content.get();
    if (!strip) return;
    // At 900 units per second a frame of 1/60 second allows 15 units, so a gap of -40 closes in
    // steps of 15, 15 and 10. copysign gives the step the direction of the gap, and the last step
    // lands on the target instead of passing it.
    const float maxStep = kFocusSpeed * engine().time().deltaTime;
    const float gap = targetPos.x - currentPos.x;
    currentPos.x =
        std::abs(gap) <= maxStep ? targetPos.x : currentPos.x + std::copysign(maxStep, gap);
    strip->SetAnchoredPosition({currentPos.x, currentPos.y});
    if (std::abs(currentPos.x - targetPos.x) <= kRestDistance) {
        state = State::NONE;
        // Inertia was off for the snap; from here a new fling can glide again.
        SetInertia(true);
    }
}

float OrvBaseScrollSnap::GetXIncontent(const engine::RectTransform* rect) const {
    const engine::RectTransform* panel = rootPanel.get();
    if (!rect || !panel) return 0;
    rect->Sync();  // the strip may have moved or been resized since the layout last ran
    // The entry's pivot goes to world space and back into the panel's own space, where the panel's
    // pivot is the origin. The x left over is the offset from the focus position, and its absolute
    // value treats both sides alike.
    const engine::Vec2 world = rect->transform().TransformPoint({0, 0});
    return std::abs(panel->transform().InverseTransformPoint(world).x);
}

void OrvBaseScrollSnap::CheckForcus() {
    std::vector<std::pair<float, OrvBaseScrollItem*>> byDistance;
    for (const auto& weak : items)
        if (OrvBaseScrollItem* item = weak.get())
            byDistance.emplace_back(GetXIncontent(engine::RectTransform::Of(item->gameObject())),
                                    item);
    if (byDistance.empty()) return;
    // Stable: of two entries equally near, the earlier one in the list wins.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    focusItem = byDistance.front().second;
    // Only the focus and the scale targets change here. The choice is stored later, by
    // SelectFocus, so entries gliding past the centre are not selected.
    FocusOnly(focusItem.get());
}

void OrvBaseScrollSnap::OnScrolling(engine::Vec2) {
    // Set before the early returns, so during a drag or a fast glide Update keeps moving the focus
    // to the nearest entry.
    state = State::SCROLLING;
    // A finger on the strip keeps it where the finger puts it; the snap waits for the release.
    if (!scroll || scroll->isDragging()) return;
    if (std::abs(scroll->velocity().x) >= kSnapSpeed) return;
    // Inertia goes off first so that the rest of the glide does not work against the snap. The
    // move then replaces SCROLLING with MOVE_FOCUS, which fixes the focused entry as the one
    // SelectFocus may store.
    SetInertia(false);
    StartMoveContentToFocus(true);
    SelectFocus();
}

void OrvBaseScrollSnap::OnSelectItem(OrvBaseScrollItem* item) {
    // A repeated choice of the focused entry does not restart its move.
    if (!item || item == focusItem.get()) return;
    focusItem = item;
    FocusOnly(item);
    StartMoveContentToFocus(true);
    SetInertia(false);
}
