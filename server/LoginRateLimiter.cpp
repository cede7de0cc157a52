/*
 * Keeps one bucket per key in memory and refills it only when a login is taken, from the time
 * passed since the last take. One mutex covers the whole map.
 */
#include "LoginRateLimiter.h"

#include <algorithm>

namespace server {

namespace {
// Past this many keys, buckets that have filled up again are dropped (they hold nothing).
constexpr size_t kMaxKeys = 100000;
}  // namespace

bool LoginRateLimiter::Take(const std::string& key) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kMaxKeys) ForgetFullBuckets(now);
    // A new key starts with a full bucket; a known one keeps its state.
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{perMinute_, now});
    Bucket& b = it->second;
    const double seconds = std::chrono::duration<double>(now - b.filled).count();
    // At 10 per minute, 6 seconds give back one login.
    b.logins = std::min(perMinute_, b.logins + seconds * perMinute_ / 60.0);
    b.filled = now;
    if (b.logins < 1) return false;
    b.logins -= 1;
    return true;
}

// Call with mutex_ held. Dropping a full bucket changes nothing, since Take would create it full
// again.
void LoginRateLimiter::ForgetFullBuckets(std::chrono::steady_clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.filled).count();
        return entry.second.logins + seconds * perMinute_ / 60.0 >= perMinute_;
    });
}

}  // namespace server
