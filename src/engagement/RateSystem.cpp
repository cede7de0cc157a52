/*
 * Keeps a load count and a store-opened mark in the platform's preferences. Start runs LogRate,
 * which checks the mark first, then either stores the raised count or clears it and opens the
 * screen.
 */
#include "engagement/RateSystem.h"

#include "data/SaturatingAdd.h"
#include "platform/services.h"
#include "screens/stack/StackManager.h"

namespace {
constexpr const char* kCountKey = "ORV_RATE_LOG_COUNT";
constexpr const char* kReadyKey = "ORV_RATE_READY";
constexpr int kLoadsPerAsk = 5;
}  // namespace

int RateSystem::un_rate_time_count() {
    return platform::Prefs().GetInt(kCountKey, 0);
}

void RateSystem::un_rate_time_count(int value) {
    platform::Prefs().SetInt(kCountKey, value);
}

bool RateSystem::is_rate_ready() {
    // A missing key reads as 0, so a new player counts as not ready.
    return platform::Prefs().GetInt(kReadyKey, 0) == 1;
}

void RateSystem::is_rate_ready(bool value) {
    platform::Prefs().SetInt(kReadyKey, value ? 1 : 0);
}

void RateSystem::Start() {
    LogRate();
}

void RateSystem::LogRate() {
    if (is_rate_ready()) return;
    const int count = SaturatingAdd(un_rate_time_count(), 1);
    if (count < kLoadsPerAsk) {
        un_rate_time_count(count);
        return;
    }
    // A stored 4 becomes 5 and lands here; storing 0 starts the next round of five.
    un_rate_time_count(0);
    ShowRate();
}

engine::GameObject* RateSystem::ShowRate() {
    return StackManager::Instance()->SpwanRateSystem();
}
