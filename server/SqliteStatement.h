// One prepared SQLite statement of the server's stores, finalised with its scope (or kept by
// a connection for reuse, SqliteConnection.h). Values are always bound as parameters; a text column
// reads as an empty text, or as no text with OptionalText, where it holds NULL.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

namespace server {

class SqliteStatement {
  public:
    /// Prepares sql on db; persistent for a statement kept for reuse.
    SqliteStatement(sqlite3* db, const char* sql, bool persistent = false) {
        sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_,
                           nullptr);
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    SqliteStatement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    SqliteStatement& Bind(int index, const std::optional<std::string>& text) {
        if (text) return Bind(index, *text);
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    SqliteStatement& Bind(int index, long long value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    SqliteStatement& Bind(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    SqliteStatement& Blob(int index, const std::string& bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    /// Makes it ready to run again, its parameters unbound.
    SqliteStatement& Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return *this;
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column) const { return OptionalText(column).value_or(std::string()); }
    std::optional<std::string> OptionalText(int column) const {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return std::string(data ? data : "",
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
