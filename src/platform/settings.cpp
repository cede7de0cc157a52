#include "platform/settings.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/log.h"

namespace platform {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Reset a prepared statement on every exit path so it never holds a read lock.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

Settings::Settings(const std::string& path) : path_(path) {
    if (Open()) return;
    // The file is not a usable store: keep it for inspection and start afresh.
    Close();
    MoveAside();
    if (!Open()) {
        Report("cannot create a fresh store");
        Close();
        path_ = ":memory:";
        Open();
    }
}

Settings::~Settings() { Close(); }

bool Settings::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    // A corrupt or foreign file fails here, on the first real read of its header.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // NORMAL in WAL mode: a committed write survives the app crashing at any moment.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_exec(db_, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    select_ = Prepare("SELECT value FROM settings WHERE key = ?1 AND type = ?2");
    upsert_ = Prepare(
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    exists_ = Prepare("SELECT 1 FROM settings WHERE key = ?1");
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    return select_ && upsert_ && exists_ && delete_;
}

void Settings::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &exists_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Settings::MoveAside() {
    namespace fs = std::filesystem;
    const std::string target = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    fs::rename(path_, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_ + suffix, ec);
    if (ec && !fs::exists(target)) {
        Report("the settings file is unreadable and could not be moved aside");
        fs::remove(path_, ec);
        return;
    }
    movedAside_ = target;
    Log::Debug("Settings: " + path_ + " is not a readable settings store; moved it to " + target +
               " and started a fresh one");
}

sqlite3_stmt* Settings::Prepare(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        Report(std::string("cannot prepare: ") + sqlite3_errmsg(db_));
        return nullptr;
    }
    return stmt;
}

void Settings::Report(const std::string& what) const {
    Log::Debug("Settings: " + what + " (" + path_ + ")");
}

sqlite3_stmt* Settings::Find(const std::string& key, Type type) const {
    if (!select_) return nullptr;
    BindKey(select_, key);
    sqlite3_bind_int(select_, 2, static_cast<int>(type));
    return sqlite3_step(select_) == SQLITE_ROW ? select_ : nullptr;
}

int Settings::GetInt(const std::string& key, int def) const {
    StatementReset reset{select_};
    sqlite3_stmt* row = Find(key, Type::Int);
    return row ? sqlite3_column_int(row, 0) : def;
}

float Settings::GetFloat(const std::string& key, float def) const {
    StatementReset reset{select_};
    sqlite3_stmt* row = Find(key, Type::Float);
    return row ? static_cast<float>(sqlite3_column_double(row, 0)) : def;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    StatementReset reset{select_};
    sqlite3_stmt* row = Find(key, Type::Text);
    if (!row) return def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0))) : def;
}

void Settings::Write(const std::string& key, Type type,
                     const std::function<void(sqlite3_stmt*)>& bind) {
    if (!upsert_) return;
    StatementReset reset{upsert_};
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    bind(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        Report("cannot store \"" + key + "\": " + sqlite3_errmsg(db_));
}

void Settings::SetInt(const std::string& key, int value) {
    Write(key, Type::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void Settings::SetFloat(const std::string& key, float value) {
    Write(key, Type::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Write(key, Type::Text, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool Settings::HasKey(const std::string& key) const {
    if (!exists_) return false;
    StatementReset reset{exists_};
    BindKey(exists_, key);
    return sqlite3_step(exists_) == SQLITE_ROW;
}

void Settings::DeleteKey(const std::string& key) {
    if (!delete_) return;
    StatementReset reset{delete_};
    BindKey(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE)
        Report("cannot delete \"" + key + "\": " + sqlite3_errmsg(db_));
}

void Settings::DeleteAll() {
    if (db_ && sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK)
        Report(std::string("cannot clear: ") + sqlite3_errmsg(db_));
}

std::vector<StoredSetting> Settings::Dump() const {
    std::vector<StoredSetting> out;
    if (!db_) return out;
    sqlite3_stmt* stmt = Prepare("SELECT key, type, value FROM settings ORDER BY key");
    if (!stmt) return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        StoredSetting s;
        s.key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        switch (sqlite3_column_int(stmt, 1)) {
            case static_cast<int>(Type::Int):
                s.kind = StoredSetting::Kind::Int;
                s.intValue = sqlite3_column_int(stmt, 2);
                break;
            case static_cast<int>(Type::Float):
                s.kind = StoredSetting::Kind::Float;
                s.floatValue = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            default: {
                s.kind = StoredSetting::Kind::Text;
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                s.text = t ? t : "";
            }
        }
        out.push_back(std::move(s));
    }
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace platform
