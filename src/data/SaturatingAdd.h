// Adding to the player's balances and counters: coins, nitro charges and the play counter
// stop at the largest (or smallest) int instead of turning over into the other sign.
#pragma once

#include <limits>

/// total + amount, held at the int range's ends instead of wrapping.
constexpr int SaturatingAdd(int total, int amount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    if (amount > 0 && total > kMax - amount) return kMax;
    if (amount < 0 && total < kMin - amount) return kMin;
    return total + amount;
}
