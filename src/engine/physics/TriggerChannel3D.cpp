/*
 * Turns box overlaps between registered colliders into enter and exit callbacks. Step compares
 * each pair's present overlap with touching_, the record of what has been delivered, and sends
 * only the differences; Remove sends the exits still owed to a leaving collider. Callbacks may
 * disable or destroy colliders, so the record is changed before anything is sent, and colliders
 * are held through weak handles across the calls.
 */
#include "engine/physics/TriggerChannel3D.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Dispatch.h"

namespace engine {

// Gives a pair one fixed order, which Forget relies on when it compares a with a and b with b.
// std::less is used because plain < on unrelated pointers has no guaranteed order.
TriggerChannel3D::Pair TriggerChannel3D::MakePair(Collider3D* x, Collider3D* y) {
    return std::less<Collider3D*>{}(x, y) ? Pair{x, y} : Pair{y, x};
}

bool TriggerChannel3D::Touching(const Collider3D* x, const Collider3D* y) const {
    return std::any_of(touching_.begin(), touching_.end(), [&](const Pair& p) {
        return (p.a == x && p.b == y) || (p.a == y && p.b == x);
    });
}

void TriggerChannel3D::Forget(Pair pair) {
    std::erase_if(touching_, [&](const Pair& p) { return p.a == pair.a && p.b == pair.b; });
}

bool TriggerChannel3D::IsOverlapping(const Collider3D& a, const Collider3D& b) const {
    return Touching(&a, &b);
}

void TriggerChannel3D::Add(Collider3D* collider) {
    if (collider->registered_) return;
    collider->registered_ = true;
    colliders_.push_back(collider);
}

void TriggerChannel3D::Remove(Collider3D* collider) {
    if (!collider->registered_) return;
    collider->registered_ = false;
    std::erase(colliders_, collider);
    std::vector<Weak<Collider3D>> others;
    for (const Pair& p : touching_) {
        if (p.a == collider) others.push_back(p.b);
        if (p.b == collider) others.push_back(p.a);
    }
    // Erased before the callbacks, so a nested Remove cannot find these pairs and send their exits
    // again.
    std::erase_if(touching_, [&](const Pair& p) { return p.a == collider || p.b == collider; });
    const Weak<Collider3D> self = collider;
    for (const Weak<Collider3D>& other : others)
        if (self && other) SendBoth(*collider, *other, false);
}

void TriggerChannel3D::Step() {
    snapshot_.clear();
    // Bounds and trigger flags are frozen here, so a collider moved by a callback is judged at its
    // new place in the next step.
    for (Collider3D* c : colliders_) snapshot_.push_back({c, c->bounds(), c->isTrigger});
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        for (size_t j = i + 1; j < snapshot_.size(); ++j) {
            Collider3D* a = snapshot_[i].collider.get();
            Collider3D* b = snapshot_[j].collider.get();
            // A callback may have removed either since the snapshot.
            if (!a || !b || !a->registered_ || !b->registered_) continue;
            // Two non-trigger boxes never count as touching. Clearing the trigger flag during an
            // overlap therefore makes now false and delivers an exit.
            const bool sensing = snapshot_[i].trigger || snapshot_[j].trigger;
            const bool now = sensing && snapshot_[i].bounds.Overlaps(snapshot_[j].bounds);
            const Pair pair = MakePair(a, b);
            const bool was = Touching(a, b);
            if (now == was) continue;
            if (now) {
                touching_.push_back(pair);
            } else {
                Forget(pair);
            }
            SendBoth(*a, *b, now);
        }
    }
}

void TriggerChannel3D::SendBoth(Collider3D& a, Collider3D& b, bool enter) {
    const Weak<Collider3D> wa = &a, wb = &b;
    Send(a, b, enter);
    // The first callback may have destroyed either collider, which would leave the references
    // dangling.
    if (wa && wb) Send(b, a, enter);
}

void TriggerChannel3D::Send(Collider3D& self, Collider3D& other, bool enter) {
    const Weak<Collider3D> watch = &other;
    ForEachComponent(Weak<GameObject>(self.gameObject()), watch, [&](Component& c) {
        if (enter) {
            c.OnTriggerEnter(other);
        } else {
            c.OnTriggerExit(other);
        }
    });
}

}  // namespace engine
