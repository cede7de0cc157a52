/*
 * Keeps the pickups sorted by x and slides an index window, lo_ up to but not including hi_, along
 * with the car, switching only triggers that enter or leave it.
 */
#include "content/stages/PickupRange.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace content {

void PickupRange::Add(engine::Collider2D* trigger, float x) {
    if (!trigger) return;
    trigger->SetEnabled(false);
    pickups_.push_back({x, trigger});
    sorted_ = false;
}

float PickupRange::CarX() {
    if (!car_) car_ = engine().FindWithTag("Player");
    return car_ ? car_->transform().position().x : 0;
}

void PickupRange::Switch(size_t index, bool on) {
    if (engine::Collider2D* trigger = pickups_[index].trigger.get()) trigger->SetEnabled(on);
}

void PickupRange::FixedUpdate() {
    if (!sorted_) {
        // Sorting moves entries to other indices, so the old window is switched off and emptied
        // first; the rest of the step switches the right ones on again.
        for (size_t i = lo_; i < hi_; ++i) Switch(i, false);
        std::stable_sort(pickups_.begin(), pickups_.end(),
                         [](const Pickup& a, const Pickup& b) { return a.x < b.x; });
        lo_ = hi_ = 0;
        sorted_ = true;
    }
    const float x = CarX();
    const auto below = [&](float limit) {
        return static_cast<size_t>(
            std::lower_bound(pickups_.begin(), pickups_.end(), limit,
                             [](const Pickup& p, float at) { return p.x < at; }) -
            pickups_.begin());
    };
    const size_t lo = below(x - reach);
    // A negative reach would put the upper bound under the lower one; max makes that an empty
    // window.
    const size_t hi = std::max(lo, below(x + reach));
    // Off what has left the window, then on what has come into it.
    for (size_t i = lo_; i < hi_; ++i)
        if (i < lo || i >= hi) Switch(i, false);
    for (size_t i = lo; i < hi; ++i)
        if (i < lo_ || i >= hi_) Switch(i, true);
    lo_ = lo;
    hi_ = hi;
}

}  // namespace content
