// The snapping carousel under the car and stage selections: a one-row strip of entries in a
// scroll view that glides after a fling and, once it slows below 100 units per second, snaps
// the entry nearest the centre of its visible area into the centre at 900 units per second.
// The focused entry stands at 1.2 times the others' size. Enabling the carousel jumps the strip
// to the selected entry.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/FocusScope.h"
#include "screens/selection/OrvBaseScrollItem.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class OrvBaseScrollSnap : public engine::Component, public engine::MoveHandler {
  public:
    enum class State { NONE = 0, SCROLLING = 1, MOVE_FOCUS = 2 };

    /// Speed of the snap, layout units per second.
    static constexpr float kFocusSpeed = 900;
    /// Below this horizontal speed (layout units per second) a glide ends in a snap.
    static constexpr float kSnapSpeed = 100;
    /// How close to the centre (layout units) the snap comes to rest.
    static constexpr float kRestDistance = 0.1f;

    /// The entries in display order; entry i sits in cell i of the strip's one-row grid.
    std::vector<engine::Weak<OrvBaseScrollItem>> items;
    /// The visible area; its pivot is the focus position.
    engine::Weak<engine::RectTransform> rootPanel;
    /// The strip that carries the entries (with a one-row grid layout).
    engine::Weak<engine::RectTransform> content;
    /// The scroll view that drags the strip horizontally, with inertia.
    engine::Weak<engine::ScrollRect> scroll;
    /// What the carousel is doing.
    State state = State::NONE;
    /// The entry in focus (centred or being centred).
    engine::Weak<OrvBaseScrollItem> focusItem;
    /// Positions of the strip (only x changes).
    engine::Vec3 currentPos, targetPos;

    /// Bound to the scroll view's position-changed event (the argument is not used).
    void OnScrolling(engine::Vec2 delta);
    /// Bound to each entry's button: focuses it and moves it to the centre.
    virtual void OnSelectItem(OrvBaseScrollItem* item);
    /// Picks the entry focused when the carousel is enabled.
    virtual void SelectDefualtItem() {}
    /// Makes the focused entry the selection (when it may be).
    virtual void SelectFocus() {}
    /// Starts moving the strip so that the focused entry is centred (at once without isAnim).
    void StartMoveContentToFocus(bool isAnim);
    /// One frame of the snap towards targetPos.
    void MoveToFocus();
    /// Focuses the entry nearest the centre.
    void CheckForcus();
    /// How far an entry is from the centre of the visible area, layout units.
    float GetXIncontent(const engine::RectTransform* rect) const;
    /// Grid cell width plus horizontal spacing of the strip, layout units.
    float Step() const;

    /// Left and right on a card (keys, D-pad, stick) move to the next card as a swipe does:
    /// it glides to the centre and becomes the choice when it may; a locked card is bought
    /// only when pressed. Other directions leave the carousel.
    bool OnMove(engine::MoveDirection direction) override;
    /// Coming in from outside, the focus lands on the card in the centre.
    engine::Selectable* OnEnter(engine::Selectable* target) override;

    void OnEnable() override;
    void Update() override;

  protected:
    /// The entry at position index of items, or null.
    OrvBaseScrollItem* ItemAt(size_t index) const;
    /// The first entry whose id is id, or null.
    OrvBaseScrollItem* ItemWithId(int id) const;
    /// Sets every entry's focus flag and scale target for the focused one.
    void FocusOnly(const OrvBaseScrollItem* focused);

  private:
    void SetUpCarousel();
    void SetInertia(bool on);
    int IndexOf(const OrvBaseScrollItem* item) const;
    bool held_ = false;  // a finger held the strip last frame
};
