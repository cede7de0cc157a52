// What the server tells its operator: requests and their latency per endpoint and status,
// logins refused by reason, and (asked of the store when scraped) whether the database answers
// and how many records it holds, in Prometheus's text format for GET /metrics; and one JSON
// access-log line per request on standard output (time, method, path, status, milliseconds,
// client address: never a token, a body or an e-mail).
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

class ServerMetrics {
  public:
    /// The latency histogram's upper bounds, seconds.
    static constexpr std::array<double, 11> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   1.0,   5.0};

    /// One request answered.
    void Request(const std::string& endpoint, int status, double seconds);
    /// One login refused, by reason ("no_proof", "bad_proof", "rate_limited", ...).
    void RefusedLogin(const std::string& reason);
    /// The text of GET /metrics; the store's figures are handed in.
    std::string Text(bool databaseUp, long long recordsStored, int poolInUse, int poolWaiting);

  private:
    struct Latency {
        std::array<long long, kBuckets.size()> buckets{};
        long long count = 0;
        double sum = 0;
    };
    std::mutex mutex_;
    std::map<std::pair<std::string, int>, long long> requests_;
    std::map<std::string, Latency> latency_;
    std::map<std::string, long long> refused_;
};

/// One access-log line (JSON, no newline) for a request.
std::string AccessLogLine(const std::string& method, const std::string& path, int status,
                          double seconds, const std::string& remote);

}  // namespace server
