/*
 * Folds Box2D's contact reports into one table entry per collider pair and tells both sides about
 * changes later. BeginContact and EndContact only count and queue, because the Box2D world is
 * locked during a step. Deliver then compares each queued pair's count with its entered flag, so a
 * touch that begins and ends between two deliveries sends nothing. Forget takes a collider's pairs
 * out of the table at once and leaves their exits for SendExits.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Dispatch.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Callbacks may end further contacts (a body switched to kinematic); those are delivered in
// another round, and whatever is left after a few rounds waits for the next step.
constexpr int kDeliveryRounds = 4;

// Reads back the pointer that FixtureBuilder::Create stored, which must be of this same type.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

// std::less orders unrelated pointers consistently, which plain < does not promise, so both
// argument orders find the same entry.
ContactTracker::Key ContactTracker::MakeKey(const Collider2D* x, const Collider2D* y) {
    return std::less<const Collider2D*>{}(x, y) ? Key{x, y} : Key{y, x};
}

void ContactTracker::Queue(const Key& key, Pair& pair) {
    // Keeps a pair in the queue once, however often its count reaches or leaves zero before
    // delivery.
    if (pair.queued) return;
    pair.queued = true;
    dirty_.push_back(key);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    const Key key = MakeKey(a, b);
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (inserted) {
        // The sides follow the key's address order, not Box2D's A and B, which can be swapped from
        // one contact to the next. The flip passed to Capture rests on this.
        pair.a = key.a == a ? a : b;
        pair.b = key.a == a ? b : a;
    }
    // Only the step from 0 to 1 goes on. A box resting on two chain edges counts 1, then 2;
    // leaving one edge makes it 1 again, and only leaving the second queues an exit.
    if (pair.contacts++ > 0) return;
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Box2D gives sensor contacts no manifold points, so a trigger pair has nothing to capture.
    if (!pair.trigger) Capture(*contact, key.a != a, pair);
    Queue(key, pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    const Key key = MakeKey(a, b);
    auto it = pairs_.find(key);
    if (it == pairs_.end() || it->second.contacts <= 0) return;  // forgotten already
    if (--it->second.contacts == 0) Queue(key, it->second);
}

void ContactTracker::Capture(b2Contact& contact, bool flipped, Pair& pair) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const b2Vec2 point = contact.GetManifold()->pointCount > 0 ? manifold.points[0] : b2Vec2_zero;
    const b2Body* bodyA = contact.GetFixtureA()->GetBody();
    const b2Body* bodyB = contact.GetFixtureB()->GetBody();
    const b2Vec2 relative = bodyB->GetLinearVelocityFromWorldPoint(point) -
                            bodyA->GetLinearVelocityFromWorldPoint(point);
    pair.point = ToVec(point);
    // Box2D's normal runs from fixture A to fixture B; turning it when the sides are swapped makes
    // it run from pair.a to pair.b.
    pair.normal = flipped ? -ToVec(manifold.normal) : ToVec(manifold.normal);
    pair.relativeSpeed = relative.Length();
}

void ContactTracker::Deliver() {
    for (int round = 0; round < kDeliveryRounds && !dirty_.empty(); ++round) {
        // Callbacks can queue more pairs while this loop runs. They land in the other list, so the
        // one being walked never changes, and the next round picks them up.
        delivering_.swap(dirty_);
        for (const Key& key : delivering_) {
            auto it = pairs_.find(key);
            // Forget erases pairs but leaves their keys queued, so a key may lead nowhere.
            if (it == pairs_.end()) continue;
            Pair& pair = it->second;
            pair.queued = false;
            if (pair.contacts > 0 && !pair.entered) {
                // Set before the callbacks, so IsTouching already answers true inside them and a
                // pair queued again is not entered twice.
                pair.entered = true;
                const Pair copy = pair;  // callbacks may change the table
                SendEnter(copy);
            } else if (pair.contacts <= 0) {
                const bool entered = pair.entered;
                const Pair copy = pair;
                // Erased before the callbacks, so a contact that begins during them starts a fresh
                // entry.
                pairs_.erase(it);
                if (entered) SendExit(copy.a.get(), copy.b.get(), copy.trigger);
            }
        }
        delivering_.clear();
    }
}

void ContactTracker::Forget(const Collider2D& collider, std::vector<ContactExit>& exits) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a != &collider && it->first.b != &collider) {
            ++it;
            continue;
        }
        if (it->second.entered) exits.push_back({it->second.a, it->second.b, it->second.trigger});
        it = pairs_.erase(it);
    }
}

void ContactTracker::SendExits(const std::vector<ContactExit>& exits) {
    for (const ContactExit& exit : exits) SendExit(exit.a.get(), exit.b.get(), exit.trigger);
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(MakeKey(&a, &b));
    return it != pairs_.end() && it->second.entered;
}

void ContactTracker::SendEnter(const Pair& pair) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (!a || !b) return;
    if (pair.trigger) {
        SendTrigger(*a, *b, true);
        // The first side's callbacks may have destroyed either collider, so the weak handles are
        // checked again.
        if (pair.a && pair.b) SendTrigger(*b, *a, true);
        return;
    }
    // Each side gets the normal pointing toward itself. With a as ground under b, pair.normal is
    // (0, 1): b receives that and a receives (0, -1).
    Collision2D forA{b,          b->attachedRigidbody(), b->gameObject(),
                     pair.point, -pair.normal,           pair.relativeSpeed,
                     a};
    SendCollision(*a, *b, forA, true);
    if (!pair.a || !pair.b) return;
    Collision2D forB{
        a, a->attachedRigidbody(), a->gameObject(), pair.point, pair.normal, pair.relativeSpeed, b};
    SendCollision(*b, *a, forB, true);
}

void ContactTracker::SendExit(Collider2D* a, Collider2D* b, bool trigger) {
    if (!a || !b) return;
    const Weak<Collider2D> wa = a, wb = b;
    if (trigger) {
        SendTrigger(*a, *b, false);
        if (wa && wb) SendTrigger(*b, *a, false);
        return;
    }
    // An exit has no contact point, normal or speed left to report, so these are zero.
    SendCollision(*a, *b, Collision2D{b, b->attachedRigidbody(), b->gameObject(), {}, {}, 0, a},
                  false);
    if (!wa || !wb) return;
    SendCollision(*b, *a, Collision2D{a, a->attachedRigidbody(), a->gameObject(), {}, {}, 0, b},
                  false);
}

void ContactTracker::SendTrigger(Collider2D& self, Collider2D& other, bool enter) {
    const Weak<Collider2D> watch = &other;
    const Weak<GameObject> own = self.gameObject();
    const Rigidbody2D* rb = self.attachedRigidbody();
    // Null when the rigid body sits on the collider's own object, whose components would otherwise
    // be called twice. Both targets are resolved before the first callback, as self may not
    // outlive it.
    const Weak<GameObject> carrier =
        rb && rb->gameObject() != self.gameObject() ? rb->gameObject() : nullptr;
    auto call = [&](Component& c) {
        if (enter) {
            c.OnTriggerEnter2D(other);
        } else {
            c.OnTriggerExit2D(other);
        }
    };
    ForEachComponent(own, watch, call);
    ForEachComponent(carrier, watch, call);
}

void ContactTracker::SendCollision(Collider2D& self, Collider2D& other, const Collision2D& data,
                                   bool enter) {
    const Weak<Collider2D> watch = &other;
    const Weak<GameObject> own = self.gameObject();
    const Rigidbody2D* rb = self.attachedRigidbody();
    const Weak<GameObject> carrier =
        rb && rb->gameObject() != self.gameObject() ? rb->gameObject() : nullptr;
    Collision2D copy = data;  // a callback may scribble on its argument
    auto call = [&](Component& c) {
        copy = data;
        if (enter) {
            c.OnCollisionEnter2D(copy);
        } else {
            c.OnCollisionExit2D(copy);
        }
    };
    ForEachComponent(own, watch, call);
    ForEachComponent(carrier, watch, call);
}

}  // namespace engine
