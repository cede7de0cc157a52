// How many logins a client address and an account may make: each has a bucket of perMinute
// logins that refills evenly over a minute, so a burst of perMinute goes through and then one
// more every 60/perMinute seconds. Kept in this process's memory.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class LoginRateLimiter {
  public:
    /// A limiter of perMinute logins per key.
    explicit LoginRateLimiter(int perMinute) : perMinute_(perMinute) {}

    /// Takes one login from key's bucket; false when it is empty.
    bool Take(const std::string& key);

  private:
    struct Bucket {
        double logins = 0;
        std::chrono::steady_clock::time_point filled;
    };
    void ForgetFullBuckets(std::chrono::steady_clock::time_point now);

    double perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
