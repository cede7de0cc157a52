// The login limits in the server's PostgreSQL database, shared by every process on it: an
// unlogged table (no write-ahead log to sync for a login; emptied if the database crashes,
// which costs a minute of limits), taken from through a pool of connections of their own.
#pragma once

#include <atomic>

#include "LoginLimits.h"
#include "PostgresPool.h"

namespace server {

class PostgresLoginLimits : public LoginLimits {
  public:
    /// Connects to address with up to connections connections; check ok().
    PostgresLoginLimits(const std::string& address, int connections);

    bool ok() const override { return pool_.ok(); }
    const std::string& error() const override { return pool_.error(); }
    LimitTakes TakeEach(const std::vector<LimitTake>& takes, double now) override;

  private:
    PostgresPool pool_;
    std::atomic<double> swept_{0};  // unix time of this process's last sweep
};

}  // namespace server
