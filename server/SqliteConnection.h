// One connection to the server's SQLite file with the statements it has prepared, kept for
// reuse: a statement is prepared the first time the connection runs it, and reset and unbound
// each time a use of it ends.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "SqliteStatement.h"

namespace server {

class SqliteConnection {
  public:
    /// One run of a kept statement; the statement is reset when it ends.
    class Use {
      public:
        explicit Use(SqliteStatement* statement) : statement_(statement) {}
        ~Use() {
            if (statement_) statement_->Reset();
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        /// False when the statement could not be prepared.
        bool ok() const { return statement_ && statement_->ok(); }
        SqliteStatement* operator->() const { return statement_; }
        SqliteStatement& operator*() const { return *statement_; }

      private:
        SqliteStatement* statement_;
    };

    /// Takes db over (closed with the connection).
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* db() const { return db_; }
    /// The statement of sql, prepared on its first use.
    Use Prepared(const char* sql);

  private:
    sqlite3* db_;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace server
