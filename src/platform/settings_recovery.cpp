#include "platform/settings_recovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A damaged store with no readable highest rowid is probed up to a bound from its size; no
// store of ours comes near this many rows.
constexpr sqlite3_int64 kMaxProbes = sqlite3_int64{1} << 20;
constexpr int kMaxSetAsideTries = 1000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return Statement(stmt, &sqlite3_finalize);
}

std::optional<sqlite3_int64> SingleInteger(sqlite3* db, const char* sql) {
    Statement stmt = Prepare(db, sql);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) return 0;
    return sqlite3_column_int64(stmt.get(), 0);
}

// The rowids the key index still lists; the index lives on pages of its own, so it may point
// past a damaged table page to rows behind it.
std::set<sqlite3_int64> IndexedRowids(sqlite3* db) {
    std::set<sqlite3_int64> rowids;
    Statement stmt =
        Prepare(db, "SELECT rowid FROM settings INDEXED BY sqlite_autoindex_settings_1");
    if (!stmt) return rowids;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        rowids.insert(sqlite3_column_int64(stmt.get(), 0));
    return rowids;
}

sqlite3_int64 HighestRowid(sqlite3* db, const std::set<sqlite3_int64>& indexed) {
    if (auto highest = SingleInteger(db, "SELECT max(rowid) FROM settings")) return *highest;
    // The table's last page is unreadable: every rowid a file of this size could hold.
    const sqlite3_int64 pages = SingleInteger(db, "PRAGMA page_count").value_or(0);
    const sqlite3_int64 pageSize = SingleInteger(db, "PRAGMA page_size").value_or(4096);
    const sqlite3_int64 bySize = std::min(kMaxProbes, pages * pageSize / 4);
    return std::max(bySize, indexed.empty() ? 0 : *indexed.rbegin());
}

std::optional<RecoveredRow> RowAt(sqlite3_stmt* probe, sqlite3_int64 rowid) {
    sqlite3_reset(probe);
    sqlite3_bind_int64(probe, 1, rowid);
    if (sqlite3_step(probe) != SQLITE_ROW) return std::nullopt;
    const auto* key = static_cast<const char*>(sqlite3_column_blob(probe, 0));
    RecoveredRow row;
    row.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(probe, 0)));
    row.type = sqlite3_column_int(probe, 1);
    row.value.reset(sqlite3_value_dup(sqlite3_column_value(probe, 2)), &sqlite3_value_free);
    if (!row.value) return std::nullopt;
    return row;
}

void RemoveStoreFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Taken(const std::string& name) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::symlink_status(name + suffix, ec).type() != fs::file_type::not_found) return true;
    return false;
}

// Claims name for path without replacing anything: a hard link fails when name exists, so
// two copies of the game setting files aside at the same moment cannot take the same name.
bool Claim(const std::string& path, const std::string& name, std::error_code& ec) {
    fs::create_hard_link(path, name, ec);
    if (!ec) {
        fs::remove(path, ec);
        return !ec;
    }
    if (ec == std::errc::file_exists) return false;
    // File systems without hard links: the name was free a moment ago.
    fs::rename(path, name, ec);
    return !ec;
}

}  // namespace

std::vector<RecoveredRow> ReadableRows(sqlite3* db) {
    std::vector<RecoveredRow> rows;
    Statement probe = Prepare(db, "SELECT key, type, value FROM settings WHERE rowid = ?1");
    if (!probe) return rows;
    const std::set<sqlite3_int64> indexed = IndexedRowids(db);
    const sqlite3_int64 highest = HighestRowid(db, indexed);
    for (sqlite3_int64 rowid = 1; rowid <= highest; ++rowid)
        if (auto row = RowAt(probe.get(), rowid)) rows.push_back(std::move(*row));
    for (auto it = indexed.upper_bound(highest); it != indexed.end(); ++it)
        if (auto row = RowAt(probe.get(), *it)) rows.push_back(std::move(*row));
    return rows;
}

bool WriteFreshStore(const std::string& path, const std::vector<RecoveredRow>& rows,
                     std::string& error) {
    RemoveStoreFiles(path);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    auto fail = [&](int code) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        db.reset();
        RemoveStoreFiles(path);
        return false;
    };
    if (opened != SQLITE_OK) return fail(opened);
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "BEGIN", kSettingsSchema})
        if (int rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return fail(rc);
    Statement insert =
        Prepare(raw, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
    if (!insert) return fail(SQLITE_ERROR);
    for (const RecoveredRow& row : rows) {
        sqlite3_reset(insert.get());
        sqlite3_bind_text(insert.get(), 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.get(), 2, row.type);
        sqlite3_bind_value(insert.get(), 3, row.value.get());
        if (int rc = sqlite3_step(insert.get()); rc != SQLITE_DONE) return fail(rc);
    }
    insert.reset();
    if (int rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc);
    return true;
}

std::optional<std::string> SetAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".corrupt-" + UtcStamp();
    for (int n = 1; n <= kMaxSetAsideTries; ++n) {
        const std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (Taken(name)) continue;
        std::error_code ec;
        if (!Claim(path, name, ec)) {
            if (ec) {
                error = ec.message();
                return std::nullopt;
            }
            continue;
        }
        // The journal files belong to the file set aside; a fresh store must not read them.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code moved;
            if (fs::symlink_status(path + suffix, moved).type() == fs::file_type::not_found)
                continue;
            fs::rename(path + suffix, name + suffix, moved);
            if (moved) fs::remove(path + suffix, moved);
        }
        return name;
    }
    error = "every name for it is taken";
    return std::nullopt;
}

}  // namespace platform
