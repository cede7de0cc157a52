// Turns Box2D's begin/end contact reports, which come per child shape and in the middle of a
// step, into one enter and one exit per pair of colliders, delivered after the step to the
// components of both sides (each collider's object and, when different, its rigid body's).
// Internal to the physics module.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

/// An exit owed to a pair of colliders whose contact ended outside a step.
struct ContactExit {
    Weak<Collider2D> a;
    Weak<Collider2D> b;
    bool trigger = false;
};

class ContactTracker final : public b2ContactListener {
  public:
    /// Box2D: a child contact began touching (during a step, or outside one).
    void BeginContact(b2Contact* contact) override;
    /// Box2D: a child contact stopped touching (during a step, or when a fixture goes).
    void EndContact(b2Contact* contact) override;

    /// Delivers the enters and exits of pairs whose touching changed since the last call.
    void Deliver();
    /// Ends every pair of collider; the pairs that had entered are appended to exits.
    void Forget(const Collider2D& collider, std::vector<ContactExit>& exits);
    /// Delivers exits collected by Forget.
    static void SendExits(const std::vector<ContactExit>& exits);
    /// True while the two colliders touch (as delivered).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  private:
    struct Key {
        const Collider2D* a = nullptr;  // the lower address
        const Collider2D* b = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const auto a = reinterpret_cast<std::uintptr_t>(k.a);
            const auto b = reinterpret_cast<std::uintptr_t>(k.b);
            return std::hash<std::uintptr_t>{}(a * 31 + (b >> 3));
        }
    };
    struct Pair {
        Weak<Collider2D> a;
        Weak<Collider2D> b;
        int contacts = 0;  // touching child contacts (a chain reports one per edge)
        bool entered = false;
        bool queued = false;
        bool trigger = false;
        Vec2 point;   // first contact point
        Vec2 normal;  // from a toward b
        float relativeSpeed = 0;
    };

    static Key MakeKey(const Collider2D* x, const Collider2D* y);
    void Queue(const Key& key, Pair& pair);
    static void Capture(b2Contact& contact, bool flipped, Pair& pair);
    static void SendEnter(const Pair& pair);
    static void SendExit(Collider2D* a, Collider2D* b, bool trigger);
    static void SendTrigger(Collider2D& self, Collider2D& other, bool enter);
    static void SendCollision(Collider2D& self, Collider2D& other, const Collision2D& data,
                              bool enter);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Key> dirty_;
    std::vector<Key> delivering_;
};

}  // namespace engine
