/*
 * Chooses the back end by the address's scheme alone, matched in lower case at the very start, so
 * any other text is taken as the path of an SQLite file.
 */
#include "RecordStore.h"

#include "PostgresRecordStore.h"
#include "SqliteRecordStore.h"

namespace server {

bool IsPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<RecordStore> OpenRecordStore(const std::string& db, int connections,
                                             bool syncEachCommit) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresRecordStore>(db, connections);
    return std::make_unique<SqliteRecordStore>(db, connections, syncEachCommit);
}

}  // namespace server
