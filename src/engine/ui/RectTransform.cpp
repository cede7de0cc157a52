/*
 * Computes a layout rectangle on demand and writes the resulting position into the object's
 * transform. Sync climbs to the root canvas or the topmost parent rectangle and works back down,
 * each level passing its rectangle to SyncInParent. Getters sync before they answer, so changed
 * anchors, pivot or size take effect at the next query. The mutable members remember what was last
 * written, which is how a direct write to the local position is noticed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Only the direct parent counts: a parent object without a RectTransform ends the climb, and
// layout goes on from a default rectangle.
RectTransform* ParentRect(const GameObject* object) {
    GameObject* parent = object->parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    Sync();
}

Canvas* RectTransform::OwnRootCanvas() const {
    // Looked for again only when the hierarchy has changed (every sync asks).
    const size_t version = engine().structureVersion();
    // The flag is needed besides the version, because the stored version starts at 0 and could
    // match before any search was made.
    if (!ownCanvasFound_ || ownCanvasVersion_ != version) {
        ownCanvas_ = GetComponent<Canvas>();
        ownCanvasVersion_ = version;
        ownCanvasFound_ = true;
    }
    Canvas* c = ownCanvas_;
    // Whether the canvas is a root is asked each time; only the component lookup is cached.
    return c && c->isRootCanvas() ? c : nullptr;
}

Rect RectTransform::Sync() const {
    if (OwnRootCanvas()) return SyncInParent({});
    RectTransform* parent = ParentRect(gameObject());
    return SyncInParent(parent ? parent->Sync() : Rect{});
}

Rect RectTransform::SyncInParent(const Rect& parentRect) const {
    if (Canvas* c = OwnRootCanvas()) {
        c->ApplyScreen();
        return c->canvasRect();
    }
    const Vec2 span = anchorMax - anchorMin;
    const Vec2 size = Scale(parentRect.size(), span) + sizeDelta;
    // The reference is the point inside the anchor span at the pivot's fraction. For a parent from
    // -100 to 100, anchors 0 to 1 and pivot 0.5, it is 0; a sizeDelta of -20 makes the width 180.
    const Vec2 reference =
        parentRect.min() + Scale(parentRect.size(), anchorMin + Scale(span, pivot));
    Vec3& local = transform().localPosition;
    // A write to the local position since the last sync (a tween, a screen reset) moves the
    // anchored position by the same amount; after a move to another parent that kept the world
    // position, the element stays where that put it.
    const GameObject* parent = gameObject()->parent();
    // If 40 was written for a reference of 10 and a tween sets 55, the anchored position becomes
    // 45. Under a new parent the new reference is subtracted instead, so the position written
    // below equals the one found.
    if (local.x != appliedLocal_.x || local.y != appliedLocal_.y)
        anchored_ = local.xy() - (parent == syncedParent_ ? appliedRef_ : reference);
    syncedParent_ = parent;
    const Vec2 placed = reference + anchored_;
    local.x = placed.x;
    local.y = placed.y;
    appliedLocal_ = placed;
    appliedRef_ = reference;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Takes in any pending write to the local position first; otherwise the second Sync would
    // treat it as a move and overwrite p.
    Sync();
    anchored_ = p;
    Sync();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    // Moving the corner by 10 with pivot 0.5 shrinks the size by 10 and shifts the pivot by 5, so
    // the opposite corner stays put. anchored_ is current because offsetMin() has just synced.
    SetAnchoredPosition(anchored_ + Scale(change, Vec2{1, 1} - pivot));
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchored_ + Scale(change, pivot));
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    // The anchored position is kept, so the element moves along with its anchors.
    Sync();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect(gameObject());
    const Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
    if (axis == Axis::Horizontal) {
        // The anchors already contribute their share of the parent: for a size of 80, a parent of
        // 200 and anchors 0 to 0.25, the delta is 30.
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    }
    Sync();
}

Rect RectTransform::rect() const {
    return Sync();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = Sync();
    const Affine2 m = transform().LocalToWorld();
    return {m.Apply(r.min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.max()),
            m.Apply({r.xMax(), r.yMin()})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    std::array<Vec2, 4> corners = GetWorldCorners();
    const Canvas* c = canvas();
    for (Vec2& p : corners) p = c ? c->WorldToScreen(p) : Vec2{p.x, Canvas::kDefaultScreen.y - p.y};
    return corners;
}

Vec2 RectTransform::ScreenCenter() const {
    const auto corners = GetScreenCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
    // element is rotated.
    return (corners[0] + corners[2]) * 0.5f;
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    Sync();
    const Canvas* c = canvas();
    const Vec2 world =
        c ? c->ScreenToWorld(screen) : Vec2{screen.x, Canvas::kDefaultScreen.y - screen.y};
    const Affine2 m = transform().LocalToWorld();
    // A zero determinant, such as from a scale of 0 on one axis, means the matrix has no inverse;
    // local is then left untouched.
    if (m.a * m.d - m.b * m.c == 0) return false;
    local = m.Inverse().Apply(world);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Testing in the element's own space makes the check follow its rotation and scale.
    return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const {
    Canvas* c = gameObject()->GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine
