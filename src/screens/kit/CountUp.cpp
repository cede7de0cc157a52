/*
 * Writes a rising number to a label from a routine. Run stops the previous count first, so two
 * never write to the same label in turn.
 */
#include "screens/kit/CountUp.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace kit {

void CountUp::Run(int from, int to) {
    StopRoutine(count_);
    // With steps below 1 the loop would never write the target.
    if (to <= from || steps < 1) {
        Write(to);
        return;
    }
    count_ = StartRoutine(Count(from, to));
}

engine::Routine CountUp::Count(int from, int to) {
    const double gap = static_cast<double>(to) - from;
    for (int step = 1; step <= steps; ++step) {
        // Eased out: the big steps first, the last coins one by one.
        const double t = static_cast<double>(step) / steps;
        const double eased = 1 - (1 - t) * (1 - t);
        // From 0 to 100 in 16 steps, step 1 writes 12 and step 8 writes 75; the last writes the
        // target itself, free of rounding.
        Write(step == steps ? to : from + static_cast<int>(gap * eased));
        if (step < steps) co_await engine::WaitForSecondsRealtime{seconds / steps};
    }
}

CountUp* CountUp::On(engine::Text* label) {
    auto* count = label->GetComponent<CountUp>();
    if (!count) {
        count = label->gameObject()->AddComponent<CountUp>();
        count->label = label;
    }
    return count;
}

void CountUp::Write(int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace kit
