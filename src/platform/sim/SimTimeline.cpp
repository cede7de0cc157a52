/*
 * Entries wait unsorted in queue_; Pump moves the due ones into a local list, sorts that and runs
 * it.
 */
#include "platform/sim/SimTimeline.h"

#include <algorithm>
#include <iterator>

namespace platform::sim {

void SimTimeline::Post(double seconds, std::function<void()> action) {
    queue_.push_back({Now() + seconds, nextOrder_++, std::move(action), {}, false});
}

void SimTimeline::Post(double seconds, std::function<void()> action, std::weak_ptr<void> owner) {
    queue_.push_back({Now() + seconds, nextOrder_++, std::move(action), std::move(owner), true});
}

void SimTimeline::Pump() {
    const double now = Now();
    // The tolerance absorbs rounding: an entry due at 0.30000000000000004 still runs at 0.3.
    auto waits = [now](const Entry& e) { return e.due > now + 1e-9; };
    auto firstDue = std::stable_partition(queue_.begin(), queue_.end(), waits);
    std::vector<Entry> due(std::make_move_iterator(firstDue),
                           std::make_move_iterator(queue_.end()));
    // Done before any action runs, so an action can Post without disturbing the loop below.
    queue_.erase(firstDue, queue_.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The owner is tested just before each call, so an earlier action that destroys it cancels the
    // later ones.
    for (Entry& e : due)
        if (!e.owned || !e.owner.expired()) e.action();
}

}  // namespace platform::sim
