#include "PostgresLoginLimits.h"

namespace server {

namespace {

// The bucket refilled to now, less one login, when it holds a whole one; else unchanged and
// no row comes back. A clock a little behind another process's never takes logins back.
constexpr PreparedStatement kTake = {
    "take_login",
    "INSERT INTO login_buckets(key, logins, filled) VALUES($1, $2::float8 - 1, $3::float8)"
    " ON CONFLICT(key) DO UPDATE SET"
    "  logins = least($2::float8, login_buckets.logins"
    "   + greatest(0, $3::float8 - login_buckets.filled) * $2::float8 / 60) - 1,"
    "  filled = greatest($3::float8, login_buckets.filled)"
    " WHERE least($2::float8, login_buckets.logins"
    "   + greatest(0, $3::float8 - login_buckets.filled) * $2::float8 / 60) >= 1"
    " RETURNING logins"};

// A bucket untouched for a minute is full again, as if it were not there.
constexpr PreparedStatement kSweep = {"sweep_logins",
                                      "DELETE FROM login_buckets WHERE filled < $1::float8"};
constexpr double kSweepSeconds = 60;

}  // namespace

PostgresLoginLimits::PostgresLoginLimits(const std::string& address, int connections)
    : pool_(address, connections, {kTake, kSweep}) {}

// One connection for a login's takes; each take is a statement of its own, exact on its own.
LimitTakes PostgresLoginLimits::TakeEach(const std::vector<LimitTake>& takes, double now) {
    PostgresPool::Lease lease(pool_);
    if (!lease.db()) return {LimitOutcome::unavailable, 0};
    double swept = swept_.load();
    if (now - swept > kSweepSeconds && swept_.compare_exchange_strong(swept, now))
        lease.Run(kSweep, {PgParam::Real(now - kSweepSeconds)});
    for (size_t i = 0; i < takes.size(); ++i) {
        PgResult take = lease.Run(kTake, {takes[i].key, takes[i].perMinute, PgParam::Real(now)});
        if (!Succeeded(take)) return {LimitOutcome::unavailable, i};
        if (Rows(take) != 1) return {LimitOutcome::refused, i};
    }
    return {LimitOutcome::allowed, takes.size()};
}

}  // namespace server
