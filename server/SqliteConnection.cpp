#include "SqliteConnection.h"

namespace server {

SqliteConnection::~SqliteConnection() {
    statements_.clear();  // every statement is finalised before its connection closes
    sqlite3_close(db_);
}

SqliteConnection::Use SqliteConnection::Prepared(const char* sql) {
    auto& kept = statements_[sql];
    if (!kept || !kept->ok()) kept = std::make_unique<SqliteStatement>(db_, sql, true);
    return Use(kept.get());
}

}  // namespace server
