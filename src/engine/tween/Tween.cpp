/*
 * Keeps tweens as separately allocated entries and advances them once per Animate call. The
 * creating calls fill an entry through Add and return a handle that carries its id. Step then
 * waits out the delay, captures the start value, applies eased values and finally makes the
 * completion call. Finishing or cancelling sets done, and Compact erases such entries, but not
 * while stepping_ is set. Callbacks can therefore create or cancel tweens during the pass without
 * shifting the entries being walked.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/IAlphaTarget.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Progress within this of the end counts as the end, so float sums of frame times land on it.
constexpr float kEndSlack = 1e-4f;

// The fraction is not limited, so overshooting curves go past the target: from 1 to 2 at 1.1 gives
// 2.1.
Vec3 LerpVec(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Tween::Tween(Engine& engine) : engine_(engine) {}
Tween::~Tween() = default;

Tween* Tween::Of(Engine& engine) {
    return engine.GetModule<Tween>();
}

// Ids start at 1, so the id 0 of an empty handle matches no entry. hasTarget records whether an
// object was given at all, because the weak reference is equally empty for no owner and for a
// destroyed one. The returned reference stays good when entries_ grows, since the vector holds
// pointers.
Tween::Entry& Tween::Add(Property property, GameObject* target, Vec3 to, float seconds) {
    auto e = std::make_unique<Entry>();
    e->id = ++lastId_;
    e->property = property;
    e->target = target;
    e->hasTarget = target != nullptr;
    e->targetKey = target;
    e->to = to;
    // A duration of 0 makes the tween end on the step in which it starts.
    e->duration = seconds < 0 ? 0 : seconds;
    e->createdFrame = engine_.time().frameCount;
    entries_.push_back(std::move(e));
    return *entries_.back();
}

TweenHandle Tween::ScaleTo(GameObject* object, Vec3 to, float seconds) {
    if (!object) return {};
    return HandleOf(Add(Property::Scale, object, to, seconds));
}

TweenHandle Tween::MoveLocalTo(GameObject* object, Vec3 to, float seconds) {
    if (!object) return {};
    return HandleOf(Add(Property::Position, object, to, seconds));
}

TweenHandle Tween::MoveLocalX(GameObject* object, float x, float seconds) {
    if (!object) return {};
    Entry& e = Add(Property::Position, object, {x, 0, 0}, seconds);
    // The other axes stay untouched when applied, so an x tween and a y tween can run on one
    // object together.
    e.axes[1] = e.axes[2] = false;
    return HandleOf(e);
}

TweenHandle Tween::MoveLocalY(GameObject* object, float y, float seconds) {
    if (!object) return {};
    Entry& e = Add(Property::Position, object, {0, y, 0}, seconds);
    e.axes[0] = e.axes[2] = false;
    return HandleOf(e);
}

TweenHandle Tween::MoveAnchoredTo(RectTransform* rect, Vec2 to, float seconds) {
    if (!rect) return {};
    Entry& e = Add(Property::AnchoredPosition, rect->gameObject(), to, seconds);
    // The rectangle is what gets driven; its object is stored as the target for cancelling and
    // destruction.
    e.component = rect;
    return HandleOf(e);
}

TweenHandle Tween::RotateLocalTo(GameObject* object, float degrees, float seconds) {
    if (!object) return {};
    return HandleOf(Add(Property::Rotation, object, {degrees, 0, 0}, seconds));
}

TweenHandle Tween::FadeTo(GameObject* object, float alpha, float seconds) {
    if (!object) return {};
    Entry& e = Add(Property::Alpha, object, {alpha, 0, 0}, seconds);
    // The component is chosen now, not at the start of the fade. If none is found, the tween still
    // runs its full time and completes, but changes nothing.
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        e.component = group;
    } else {
        for (const auto& c : object->components())
            if (dynamic_cast<IAlphaTarget*>(c.get())) {
                e.component = c.get();
                break;
            }
    }
    return HandleOf(e);
}

TweenHandle Tween::ValueTo(GameObject* owner, float from, float to, float seconds,
                           std::function<void(float)> onValue) {
    Entry& e = Add(Property::Value, owner, {to, 0, 0}, seconds);
    // The start value is given by the caller, so Capture leaves it alone for this property.
    e.from = {from, 0, 0};
    e.onValue = std::move(onValue);
    return HandleOf(e);
}

// Searches from the newest entry, so options chained straight after creation find theirs at once.
// A done entry counts as missing even if Compact has not yet erased it.
Tween::Entry* Tween::Find(uint64_t id) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->id == id) return (*it)->done ? nullptr : it->get();
    return nullptr;
}

const Tween::Entry* Tween::Find(uint64_t id) const {
    return const_cast<Tween*>(this)->Find(id);
}

void Tween::CancelAll(GameObject* object) {
    if (!object) return;
    // targetKey is only compared, never dereferenced. During a step the entries are merely marked,
    // and Animate erases them after its loop.
    for (auto& e : entries_)
        if (e->targetKey == object) e->done = true;
    Compact();
}

bool Tween::IsTweening(const GameObject* object) const {
    if (!object) return false;
    // The weak target must still be alive, so an entry left by a destroyed object does not count
    // for a new object at the same address.
    for (const auto& e : entries_)
        if (!e->done && e->targetKey == object && (!e->hasTarget || e->target)) return true;
    return false;
}

size_t Tween::activeCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->done ? 0 : 1;
    return n;
}

// Runs once, when the delay is over, so a delayed tween starts from wherever earlier changes have
// left the object.
void Tween::Capture(Entry& e) {
    GameObject* o = e.target.get();
    if (!o) return;
    Transform& t = o->transform();
    switch (e.property) {
        case Property::Scale:
            e.from = t.localScale;
            break;
        case Property::Position:
            e.from = t.localPosition;
            break;
        case Property::Rotation:
            e.from = {t.localRotation, 0, 0};
            break;
        case Property::AnchoredPosition:
            if (auto* rt = dynamic_cast<RectTransform*>(e.component.get()))
                e.from = rt->anchoredPosition();
            break;
        case Property::Alpha:
            if (auto* a = dynamic_cast<IAlphaTarget*>(e.component.get()))
                e.from = {a->alpha(), 0, 0};
            break;
        case Property::Value:
            break;
    }
}

void Tween::Apply(Entry& e, float eased, bool end) {
    // The last step uses the target itself, not the curve's result, so neither rounding nor a
    // custom curve that misses 1 shows in the final value.
    const Vec3 v = end ? e.to : LerpVec(e.from, e.to, eased);
    // Value tweens come first because they may have no target object.
    if (e.property == Property::Value) {
        if (e.onValue) e.onValue(v.x);
        return;
    }
    GameObject* o = e.target.get();
    if (!o) return;
    Transform& t = o->transform();
    switch (e.property) {
        case Property::Scale:
            t.localScale = v;
            break;
        case Property::Position:
            if (e.axes[0]) t.localPosition.x = v.x;
            if (e.axes[1]) t.localPosition.y = v.y;
            if (e.axes[2]) t.localPosition.z = v.z;
            break;
        case Property::Rotation:
            t.localRotation = v.x;
            break;
        case Property::AnchoredPosition:
            if (auto* rt = dynamic_cast<RectTransform*>(e.component.get()))
                rt->SetAnchoredPosition(v.xy());
            break;
        case Property::Alpha:
            if (auto* a = dynamic_cast<IAlphaTarget*>(e.component.get())) a->SetAlpha(v.x);
            break;
        case Property::Value:
            break;
    }
}

void Tween::Step(Entry& e, float dt) {
    e.elapsed += dt;
    if (!e.started) {
        // The slack lets a sum of frame times that falls just short of the delay still start the
        // tween in this frame.
        if (e.elapsed + kEndSlack < e.delay) return;
        e.started = true;
        Capture(e);
    }
    // Time beyond the delay counts towards the run: with delay 0.5, duration 1 and elapsed 0.75,
    // run is 0.25 and t is 0.25.
    const float run = e.elapsed - e.delay;
    const bool end = e.duration <= 0 || run + kEndSlack >= e.duration;
    const float t = end ? 1 : run / e.duration;
    Apply(e, e.curve ? e.curve(t) : Easing::Evaluate(e.ease, t), end);
    if (!end) return;
    // Set before the completion call, so the handle already reports the tween as no longer alive
    // inside it, and a cancel there finds nothing.
    e.done = true;
    if (e.onComplete) {
        // Moved into a local so the entry gives up the callable, whose captures are released when
        // this block ends.
        auto complete = std::move(e.onComplete);
        complete();
    }
}

void Tween::Animate(Engine& engine) {
    if (entries_.empty()) return;
    const TimeState& time = engine.time();
    stepping_ = true;
    const size_t count = entries_.size();  // tweens made during this step wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // The reference survives a callback that adds tweens: the vector may move its pointers,
        // but the entries stay in place.
        Entry& e = *entries_[i];
        // The frame test holds back tweens made earlier in this same frame, whose first step would
        // otherwise count time from before they existed.
        if (e.done || e.createdFrame == time.frameCount) continue;
        if (e.hasTarget && !e.target) {
            e.done = true;
            continue;
        }
        Step(e, e.realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Must be cleared before Compact, which does nothing while it is set.
    stepping_ = false;
    Compact();
}

void Tween::Compact() {
    if (!stepping_)
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

}  // namespace engine
