#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSprites.h"

namespace engine {

namespace {

constexpr float kRingMargin = 8;        // canvas units the ring stands off the control
constexpr float kRingRadius = 26;       // canvas units
constexpr float kRingThickness = 6;     // canvas units
constexpr float kCrossWeight = 3;       // a gap across the move costs this much more than along
constexpr float kOffsetWeight = 0.25f;  // among controls in line, the better aligned wins

// The control's rectangle on screen: left, top, right, bottom (pixels, y down).
struct ScreenBox {
    float left, top, right, bottom;
    Vec2 center() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

ScreenBox BoxOf(const Selectable& control) {
    const auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return {0, 0, 0, 0};
    const auto c = rect->GetScreenCorners();
    ScreenBox box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// The gap between [a0, a1] and [b0, b1]; 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    return std::max({0.0f, b0 - a1, a0 - b1});
}

Vec2 Unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Up:
            return {0, -1};
        case MoveDirection::Down:
            return {0, 1};
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
    }
    return {0, 0};
}

std::optional<MoveDirection> HeldDirection(const Input& input) {
    const Vec2 stick = input.leftStick();
    const float t = FocusNavigator::kStickThreshold;
    if (input.GetKey(Key::Up) || input.GetPadButton(PadButton::DpadUp) || stick.y > t)
        return MoveDirection::Up;
    if (input.GetKey(Key::Down) || input.GetPadButton(PadButton::DpadDown) || stick.y < -t)
        return MoveDirection::Down;
    if (input.GetKey(Key::Left) || input.GetPadButton(PadButton::DpadLeft) || stick.x < -t)
        return MoveDirection::Left;
    if (input.GetKey(Key::Right) || input.GetPadButton(PadButton::DpadRight) || stick.x > t)
        return MoveDirection::Right;
    return std::nullopt;
}

// Tab, Escape or a controller's direction or B takes the keyboard away from a text field, so a
// controller is never stuck in one.
bool LeavesTextField(const Input& input) {
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                        PadButton::DpadRight, PadButton::B})
        if (input.GetPadButtonDown(b)) return true;
    return input.GetKeyDown(Key::Tab) || input.GetKeyDown(Key::Escape);
}

bool Inside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The scroll view whose content holds the control, if one does.
ScrollRect* ScrollViewOf(const Selectable& control) {
    for (GameObject* o = control.gameObject()->parent(); o; o = o->parent())
        if (auto* list = o->GetComponent<ScrollRect>(); list && list->isActiveAndEnabled())
            if (const RectTransform* content = list->content.get();
                content && Inside(control.gameObject(), content->gameObject()))
                return list;
    return nullptr;
}

void CollectSelectables(GameObject* object, std::vector<Selectable*>& out) {
    if (!object->activeSelf()) return;
    for (const auto& c : object->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) out.push_back(s);
    for (GameObject* child : object->children()) CollectSelectables(child, out);
}

}  // namespace

// ---------------------------------------------------------------- which controls

FocusScope* FocusNavigator::ScopeOf(const Selectable* control) {
    if (!control) return nullptr;
    for (GameObject* o = control->gameObject(); o; o = o->parent())
        if (auto* scope = o->GetComponent<FocusScope>(); scope && scope->isActiveAndEnabled())
            return scope;
    return nullptr;
}

// Active, interactable, on the screen and the topmost control at its centre.
bool FocusNavigator::InSight(const Selectable* control) const {
    if (!control || !control->IsInteractable() || !control->gameObject()->activeInHierarchy())
        return false;
    const auto* rect = control->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    const Vec2 centre = rect->ScreenCenter();
    const Vec2 screen = canvas->screenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) return false;
    return EventSystem::PressTargetAt(centre, ui_.CanvasesInOrder()) == control;
}

// Scrolled out of its list's view while the list itself is in reach: the list scrolls to it
// when it takes the focus.
bool FocusNavigator::HiddenInList(const Selectable* control, const ScrollRect* list) const {
    if (!control || !list || ScrollViewOf(*control) != list || !control->IsInteractable() ||
        !control->gameObject()->activeInHierarchy())
        return false;
    const auto* listRect = list->GetComponent<RectTransform>();
    const Graphic* top = EventSystem::RaycastTop(listRect->ScreenCenter(), ui_.CanvasesInOrder());
    return top && Inside(top->gameObject(), list->gameObject());
}

bool FocusNavigator::CanTakeFocus(const Selectable* control) const {
    return InSight(control) || (control && HiddenInList(control, ScrollViewOf(*control)));
}

std::vector<Selectable*> FocusNavigator::Candidates(const FocusScope& scope,
                                                    const ScrollRect* list) const {
    std::vector<Selectable*> all;
    CollectSelectables(scope.gameObject(), all);
    std::vector<std::pair<ScreenBox, Selectable*>> found;
    for (Selectable* s : all)
        if (ScopeOf(s) == &scope && (InSight(s) || HiddenInList(s, list)))
            found.emplace_back(BoxOf(*s), s);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.top - b.first.top) > 1) return a.first.top < b.first.top;
        return a.first.left < b.first.left;
    });
    std::vector<Selectable*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

FocusScope* FocusNavigator::FindFrontScope() const {
    const auto& scopes = ui_.scopes();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        FocusScope* scope = *it;
        if (!scope->isActiveAndEnabled()) continue;
        Selectable* f = focused_.get();
        if (f && ScopeOf(f) == scope && CanTakeFocus(f)) return scope;
        if (!Candidates(*scope).empty()) return scope;
    }
    return nullptr;
}

void FocusNavigator::KeepFocusIn(FocusScope& scope) {
    const auto fits = [&](const Selectable* s) { return ScopeOf(s) == &scope && CanTakeFocus(s); };
    if (fits(focused_.get())) {
        scope.lastFocused = focused_;
        return;
    }
    Selectable* pick = nullptr;
    if (fits(scope.lastFocused.get())) pick = scope.lastFocused.get();
    for (const auto& first : scope.firstFocus)
        if (!pick && fits(first.get())) pick = first.get();
    if (!pick) {
        const auto candidates = Candidates(scope);
        if (!candidates.empty()) pick = candidates.front();
    }
    focused_ = pick;
    scope.lastFocused = pick;
}

void FocusNavigator::SetFocus(Selectable* control) {
    if (control && !ScopeOf(control)) return;
    focused_ = control;
}

bool FocusNavigator::ringShown() const {
    const GameObject* ring = ring_.get();
    return ring && ring->activeInHierarchy();
}

// ---------------------------------------------------------------- the frame

void FocusNavigator::Step(Engine& engine, Input& input) {
    FollowPointer(input);
    FocusScope* scope = FindFrontScope();
    scope_ = scope;
    if (scope) {
        KeepFocusIn(*scope);
    } else {
        focused_ = nullptr;
    }
    EventSystem* events = ui_.eventSystem();
    if (events && events->focus() && LeavesTextField(input)) events->SetFocus(nullptr);
    // A text field with the keyboard, a capture or a closed gate: the keys are not ours.
    const bool live =
        scope && events && events->isActiveAndEnabled() && !events->focus() && !input.capturing();
    if (live) {
        ReadMove(engine, input);
        ReadSubmit(input);
    } else {
        heldDirection_ = HeldDirection(input);
        nextRepeat_ = engine.time().realtimeSinceStartup + kRepeatDelay;
    }
    ReleasePress(input, false);
    Reveal();
    UpdateRing(engine);
}

// A control that has just taken the focus is scrolled into its list's view.
void FocusNavigator::Reveal() {
    Selectable* control = focused_.get();
    if (control == revealed_.get()) return;
    revealed_ = control;
    if (!control) return;
    if (ScrollRect* list = ScrollViewOf(*control))
        if (const auto* rect = control->GetComponent<RectTransform>()) list->ScrollIntoView(*rect);
}

// A press of the mouse or a finger: the ring goes until the next key, and a control of a
// scope that was pressed takes the focus, so the keys carry on from there.
void FocusNavigator::FollowPointer(const Input& input) {
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.id == kPointerId || e.type != PointerEvent::Type::Down) continue;
        ringVisible_ = false;
        Component* target = EventSystem::PressTargetAt(e.position, ui_.CanvasesInOrder());
        if (auto* s = dynamic_cast<Selectable*>(target); s && ScopeOf(s)) focused_ = s;
    }
}

void FocusNavigator::ReadMove(Engine& engine, const Input& input) {
    const auto held = HeldDirection(input);
    const double now = engine.time().realtimeSinceStartup;
    if (held != heldDirection_) {
        heldDirection_ = held;
        nextRepeat_ = now + kRepeatDelay;
        if (held) Move(*held);
        return;
    }
    if (held && now + 1e-9 >= nextRepeat_) {
        nextRepeat_ = now + kRepeatInterval;
        Move(*held);
    }
}

void FocusNavigator::Move(MoveDirection direction) {
    // The first key after pointer use shows where the focus is before it moves it.
    if (!ringVisible_) {
        ringVisible_ = true;
        return;
    }
    Selectable* from = focused_.get();
    if (!from) return;
    FocusScope* scope = scope_.get();
    for (GameObject* o = from->gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* handler = dynamic_cast<MoveHandler*>(c.get());
                handler && c->isActiveAndEnabled() && handler->OnMove(direction))
                return;
        if (scope && o == scope->gameObject()) break;
    }
    if (Selectable* next = Nearest(direction)) focused_ = Entered(*from, *next);
}

// A group the move enters from outside (a carousel) may send the focus on to its own choice.
Selectable* FocusNavigator::Entered(const Selectable& from, Selectable& next) const {
    Selectable* landing = &next;
    const FocusScope* scope = scope_.get();
    for (GameObject* o = next.gameObject(); o; o = o->parent()) {
        if (!Inside(from.gameObject(), o))
            for (const auto& c : o->components())
                if (auto* group = dynamic_cast<MoveHandler*>(c.get());
                    group && c->isActiveAndEnabled())
                    if (Selectable* chosen = group->OnEnter(landing);
                        chosen && ScopeOf(chosen) == scope && CanTakeFocus(chosen))
                        landing = chosen;
        if (scope && o == scope->gameObject()) break;
    }
    return landing;
}

// The control the move lands on: ahead of the focused one, with the smallest distance along
// the move plus a heavier penalty for the gap across it.
Selectable* FocusNavigator::Nearest(MoveDirection direction) const {
    const Selectable* from = focused_.get();
    const FocusScope* scope = scope_.get();
    if (!from || !scope) return nullptr;
    const ScreenBox a = BoxOf(*from);
    const Vec2 d = Unit(direction);
    const bool vertical = d.y != 0;
    Selectable* best = nullptr;
    float bestScore = 0;
    // Within a list the move may go on past its view (the list scrolls); into one, it lands on
    // what shows.
    for (Selectable* s : Candidates(*scope, ScrollViewOf(*from))) {
        if (s == from) continue;
        const ScreenBox b = BoxOf(*s);
        const Vec2 between = b.center() - a.center();
        const float along = between.x * d.x + between.y * d.y;
        if (along <= 0.5f) continue;
        const float gap = vertical ? Gap(a.left, a.right, b.left, b.right)
                                   : Gap(a.top, a.bottom, b.top, b.bottom);
        const float offset = std::fabs(vertical ? between.x : between.y);
        const float score = along + gap * kCrossWeight + offset * kOffsetWeight;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::ReadSubmit(Input& input) {
    const bool key = input.GetKeyDown(Key::Return) && !input.AltHeld();  // Alt+Enter is fullscreen
    const bool pad = input.GetPadButtonDown(PadButton::A);
    Selectable* control = focused_.get();
    if (!(key || pad) || press_ || !control) return;
    const auto* rect = control->GetComponent<RectTransform>();
    if (!rect) return;
    ringVisible_ = true;
    press_ = Press{rect->ScreenCenter(), pad && !key};
    input.InjectPointer({PointerEvent::Type::Down, press_->position, kPointerId});
}

void FocusNavigator::ReleasePress(Input& input, bool force) {
    if (!press_) return;
    const bool held = press_->byPad ? input.GetPadButton(PadButton::A) : input.GetKey(Key::Return);
    if (held && !force) return;
    input.InjectPointer({PointerEvent::Type::Up, press_->position, kPointerId});
    press_.reset();
}

// ---------------------------------------------------------------- the ring

void FocusNavigator::UpdateRing(Engine& engine) {
    Selectable* control = focused_.get();
    const bool show = ringVisible_ && control && control->showFocusRing;
    GameObject* ring = ring_.get();
    if (!show) {
        if (ring) ring->SetActive(false);
        return;
    }
    if (ring && ring->parent() != control->gameObject()) {
        engine.Destroy(ring);
        ring = nullptr;
    }
    if (!ring) {
        ring = engine.CreateObject("FocusRing", control->gameObject());
        auto* rect = RectTransform::Of(ring);
        rect->Stretch();
        rect->SetOffsetMin({-kRingMargin, -kRingMargin});
        rect->SetOffsetMax({kRingMargin, kRingMargin});
        auto* image = ring->AddComponent<Image>();
        image->sprite = UiSprites::RoundedRing(engine, kRingRadius, kRingThickness);
        image->type = Image::Type::Sliced;
        image->raycastTarget = false;
        ring_ = ring;
    }
    ring->SetActive(true);
}

bool FocusNavigator::busy() const {
    return focused_ || ring_ || press_;
}

}  // namespace engine
