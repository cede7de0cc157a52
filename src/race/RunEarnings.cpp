/*
 * Booking and summing both use SaturatingAdd, so huge amounts stop at the limit instead of
 * wrapping round.
 */
#include "race/RunEarnings.h"

#include "data/SaturatingAdd.h"

void RunEarnings::Add(CoinSource source, int coins) {
    int& booked = bySource_[Index(source)];
    booked = SaturatingAdd(booked, coins);
}

int RunEarnings::Total() const {
    int total = 0;
    for (int coins : bySource_) total = SaturatingAdd(total, coins);
    return total;
}
