// The login limits of a server on an SQLite file: in a file of their own beside it (the
// store's name and "-limits", owner-only), so a login never waits on the records' writes for
// the file's lock; one connection under a lock, in WAL mode with synchronous=NORMAL (the file
// stays sound; only the last limits may be lost to a power cut, and no login waits for a sync
// of them).
#pragma once

#include <mutex>

#include "LoginLimits.h"

struct sqlite3;

namespace server {

class SqliteLoginLimits : public LoginLimits {
  public:
    /// Opens the limits of the store whose file is at storePath; check ok().
    explicit SqliteLoginLimits(const std::string& storePath);
    ~SqliteLoginLimits() override;
    SqliteLoginLimits(const SqliteLoginLimits&) = delete;
    SqliteLoginLimits& operator=(const SqliteLoginLimits&) = delete;

    bool ok() const override { return db_ != nullptr; }
    const std::string& error() const override { return error_; }
    LimitOutcome Take(const std::string& key, int perMinute, double now) override;

  private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string error_;
    double swept_ = 0;  // unix time of the last sweep
};

}  // namespace server
