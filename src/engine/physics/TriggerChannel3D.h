// The 3D trigger channel: the enabled Collider3D boxes, tested pair by pair each physics step
// (there are a handful), with enter and exit callbacks to both objects. Internal to the
// physics module.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider3D.h"

namespace engine {

class TriggerChannel3D {
  public:
    /// Adds an enabled collider; its overlaps count from the next step.
    void Add(Collider3D* collider);
    /// Removes a collider and delivers the exits of its overlaps now.
    void Remove(Collider3D* collider);
    /// Tests every pair and delivers the overlaps that began or ended.
    void Step();
    /// True while the two colliders overlap (as delivered).
    bool IsOverlapping(const Collider3D& a, const Collider3D& b) const;

  private:
    struct Entry {
        Weak<Collider3D> collider;
        Bounds3 bounds;
        bool trigger;
    };
    struct Pair {
        Collider3D* a;
        Collider3D* b;
    };
    static Pair MakePair(Collider3D* x, Collider3D* y);
    bool Touching(const Collider3D* x, const Collider3D* y) const;
    void Forget(Pair pair);
    static void Send(Collider3D& self, Collider3D& other, bool enter);
    static void SendBoth(Collider3D& a, Collider3D& b, bool enter);

    std::vector<Collider3D*> colliders_;
    std::vector<Entry> snapshot_;
    std::vector<Pair> touching_;
};

}  // namespace engine
