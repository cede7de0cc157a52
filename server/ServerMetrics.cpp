/*
 * Counts what the server answers and renders the counts as Prometheus text, and formats access-log
 * lines. Request and RefusedLogin add to maps under one mutex, and Text reads those maps under the
 * same mutex, so a scrape sees no half-counted request. The database and pool figures are not kept
 * here but passed in by the caller of Text. AccessLogLine stands apart and shares no state with
 * the counters.
 */
#include "ServerMetrics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {

namespace {

// A label value as Prometheus's text format writes it.
std::string Label(const std::string& value) {
    std::string out;
    for (char c : value) {
        // A backslash or quote gets a backslash in front and is then copied below; a newline is
        // replaced by the two characters \n, since a real one would end the sample line.
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

std::string Number(double v) {
    char text[32];
    // Six significant digits without trailing zeros, so the bound 0.0025 is printed as 0.0025 and
    // 1.0 as 1.
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

void ServerMetrics::Request(const std::string& endpoint, int status, double seconds) {
    std::lock_guard lock(mutex_);
    // The map creates a missing entry at zero, so a new endpoint and status pair needs no
    // registration.
    ++requests_[{endpoint, status}];
    Latency& l = latency_[endpoint];
    // The buckets are cumulative, as Prometheus expects: a request adds to every bound it fits
    // under. One of 0.003 s adds to the eight bounds from 0.005 to 5.0; one of 7 s adds to none
    // and shows only in count.
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++l.buckets[i];
    ++l.count;
    l.sum += seconds;
}

void ServerMetrics::RefusedLogin(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++refused_[reason];
}

std::string ServerMetrics::Text(bool databaseUp, long long recordsStored, int poolInUse,
                                int poolWaiting) {
    std::ostringstream out;
    // Held until the text is complete, so requests that finish meanwhile wait to be counted.
    std::lock_guard lock(mutex_);
    out << "# HELP hilldash_requests_total Requests answered, by endpoint and status.\n"
           "# TYPE hilldash_requests_total counter\n";
    // Each metric's HELP and TYPE lines come once, before all its samples, so they stay outside
    // the loop.
    for (const auto& [key, n] : requests_)
        out << "hilldash_requests_total{endpoint=\"" << Label(key.first) << "\",status=\""
            << key.second << "\"} " << n << "\n";
    out << "# HELP hilldash_request_seconds Time to answer a request, by endpoint.\n"
           "# TYPE hilldash_request_seconds histogram\n";
    for (const auto& [endpoint, l] : latency_) {
        const std::string e = Label(endpoint);
        for (size_t i = 0; i < kBuckets.size(); ++i)
            out << "hilldash_request_seconds_bucket{endpoint=\"" << e << "\",le=\""
                << Number(kBuckets[i]) << "\"} " << l.buckets[i] << "\n";
        // The +Inf bucket takes everything, so it is the total count and must equal the _count
        // sample.
        out << "hilldash_request_seconds_bucket{endpoint=\"" << e << "\",le=\"+Inf\"} " << l.count
            << "\n"
            << "hilldash_request_seconds_sum{endpoint=\"" << e << "\"} " << Number(l.sum) << "\n"
            << "hilldash_request_seconds_count{endpoint=\"" << e << "\"} " << l.count << "\n";
    }
    out << "# HELP hilldash_refused_logins_total Logins refused, by reason.\n"
           "# TYPE hilldash_refused_logins_total counter\n";
    for (const auto& [reason, n] : refused_)
        out << "hilldash_refused_logins_total{reason=\"" << Label(reason) << "\"} " << n << "\n";
    out << "# HELP hilldash_database_up Whether the database answered this scrape.\n"
           "# TYPE hilldash_database_up gauge\n"
           "hilldash_database_up "
        << (databaseUp ? 1 : 0) << "\n"
        << "# HELP hilldash_records_stored Accounts that have a progress record.\n"
           "# TYPE hilldash_records_stored gauge\n"
           "hilldash_records_stored "
        << recordsStored << "\n"
        << "# HELP hilldash_pool_connections_in_use Database connections in use.\n"
           "# TYPE hilldash_pool_connections_in_use gauge\n"
           "hilldash_pool_connections_in_use "
        << poolInUse << "\n"
        << "# HELP hilldash_pool_waiting Requests waiting for a database connection.\n"
           "# TYPE hilldash_pool_waiting gauge\n"
           "hilldash_pool_waiting "
        << poolWaiting << "\n";
    return out.str();
}

std::string AccessLogLine(const std::string& method, const std::string& path, int status,
                          double seconds, const std::string& remote) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // gmtime_r fills the local tm, where gmtime would share one buffer between threads.
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // ordered_json keeps the keys in the order given here.
    const nlohmann::ordered_json line = {
        {"time", stamp},
        {"method", method},
        {"path", path},
        {"status", status},
        {"ms", static_cast<double>(static_cast<long long>(seconds * 1e5)) / 100.0},
        {"remote", remote}};
    // Invalid UTF-8 in a path or method is replaced; the default handler would throw. The cast
    // above cuts the time to hundredths of a millisecond: 0.0123456 s becomes 1234 and then 12.34
    // ms.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace server
