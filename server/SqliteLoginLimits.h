// The login limits of a server on an SQLite file: in a file of their own beside it (the
// store's name and "-limits", owner-only), so a login never waits on the records' writes for
// the file's lock; one connection under a lock, in WAL mode with synchronous=NORMAL (the file
// stays sound; only the last limits may be lost to a power cut, and no login waits for a sync
// of them). Its statements are prepared once; a login's takes are one write transaction.
#pragma once

#include <memory>
#include <mutex>

#include "LoginLimits.h"
#include "SqliteConnection.h"

namespace server {

class SqliteLoginLimits : public LoginLimits {
  public:
    /// Opens the limits of the store whose file is at storePath; check ok().
    explicit SqliteLoginLimits(const std::string& storePath);
    SqliteLoginLimits(const SqliteLoginLimits&) = delete;
    SqliteLoginLimits& operator=(const SqliteLoginLimits&) = delete;

    bool ok() const override { return connection_ != nullptr; }
    const std::string& error() const override { return error_; }
    LimitTakes TakeEach(const std::vector<LimitTake>& takes, double now) override;

  private:
    // The takes inside the transaction begun; unavailable on an error.
    LimitTakes TakeInTransaction(const std::vector<LimitTake>& takes, double now);
    LimitOutcome TakeOne(const LimitTake& take, double now);
    void SweepWhenDue(double now);
    bool Run(const char* sql);

    std::mutex mutex_;
    std::unique_ptr<SqliteConnection> connection_;
    std::string error_;
    double swept_ = 0;  // unix time of the last sweep
};

}  // namespace server
