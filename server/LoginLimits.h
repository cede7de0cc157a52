// How many logins a client address and an account may make, kept in the server's database so
// that the limits hold over every server process on it: each key has a bucket of perMinute
// logins that refills evenly over a minute, so a burst of perMinute goes through and then one
// more every 60/perMinute seconds. A take is one statement (an upsert that only takes from a
// bucket holding a whole login), so two processes taking at once never both get the last
// one; the takes of one login (its address's and its account's) go together, on SQLite in one
// transaction. Buckets a minute old are full again and are swept away now and then. Two back ends,
// as for the records, with one table: beside the SQLite file (a file of its own, whose commits are
// not synced one by one: a limit lost to a power cut costs nothing) and in the PostgreSQL database
// (an unlogged table).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace server {

/// What a take from a bucket came to.
enum class LimitOutcome {
    allowed,      ///< a login was taken
    refused,      ///< the bucket is empty
    unavailable,  ///< the database cannot be reached now
};

/// One login to take from key's bucket of perMinute.
struct LimitTake {
    std::string key;
    int perMinute = 0;
};

/// What a login's takes came to: allowed when every bucket gave one; else the outcome of the
/// first take that did not, and its index (the buckets before it keep what they gave).
struct LimitTakes {
    LimitOutcome outcome = LimitOutcome::allowed;
    size_t stoppedAt = 0;
};

class LoginLimits {
  public:
    virtual ~LoginLimits() = default;

    /// True when the limits opened; error() says why not.
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;
    /// Takes one login from each bucket in turn at unix time now (seconds), stopping at the
    /// first that does not give one.
    virtual LimitTakes TakeEach(const std::vector<LimitTake>& takes, double now) = 0;
    /// Takes one login from key's bucket of perMinute at unix time now (seconds).
    LimitOutcome Take(const std::string& key, int perMinute, double now) {
        return TakeEach({{key, perMinute}}, now).outcome;
    }
};

/// The limits in the store db names (a PostgreSQL address, else an SQLite file), with up to
/// connections connections. Check ok().
std::unique_ptr<LoginLimits> OpenLoginLimits(const std::string& db, int connections);

/// Unix time now, seconds.
double UnixSeconds();

}  // namespace server
