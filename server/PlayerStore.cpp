/*
 * Keeps the accounts in one SQLite table through a single connection. The public calls take the
 * mutex, check that the store is open and then use the private helpers, which rely on the lock
 * being held. Both kinds of write go through one upsert, in which a NULL parameter means "keep
 * what is stored". Statement owns a prepared statement for the length of one helper call, so it is
 * finalized on every return path.
 */
#include "PlayerStore.h"

#include <sqlite3.h>

#include <cstdio>

namespace server {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players("
    " signin_method TEXT NOT NULL,"
    " social_id TEXT NOT NULL,"
    " name TEXT, email TEXT, contact TEXT, record TEXT,"
    " updated INTEGER NOT NULL DEFAULT (strftime('%s','now')),"
    " PRIMARY KEY(signin_method, social_id))";

// A given value replaces the stored one; an absent one (NULL) keeps it.
constexpr const char* kUpsert =
    "INSERT INTO players(signin_method, social_id, name, email, contact, record)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
    " ON CONFLICT(signin_method, social_id) DO UPDATE SET"
    "  name = coalesce(excluded.name, name),"
    "  email = coalesce(excluded.email, email),"
    "  contact = coalesce(excluded.contact, contact),"
    "  record = coalesce(excluded.record, record),"
    "  updated = strftime('%s','now')";

// The column order matters: FindLocked reads these by position, 0 for name to 3 for record.
constexpr const char* kSelect =
    "SELECT name, email, contact, record FROM players"
    " WHERE signin_method = ?1 AND social_id = ?2";

class Statement {
  public:
    // A failed prepare leaves stmt_ null, so callers ask ok() before they bind or step.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the columns in Text count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so the text need not outlive the call.
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, const std::optional<std::string>& text) {
        if (text) {
            Bind(index, *text);
        } else {
            sqlite3_bind_null(stmt_, index);
        }
    }
    int Step() { return sqlite3_step(stmt_); }
    std::optional<std::string> Text(int column) const {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
        // The text is fetched before its length, since fetching may convert the value and the byte
        // count must describe the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed. The message is copied before the close, and the null db_ makes ok() false.
        error_ = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Waits up to 5000 ms for a lock held by another connection to the file before a statement
    // fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // FULL: every answered write is on the disk, not only in the operating system's cache.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) {
        error_ = path + " is not a usable store: " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PlayerStore::~PlayerStore() {
    if (db_) sqlite3_close(db_);
}

bool PlayerStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PlayerStore::Upsert(const PlayerRow& given, bool withRecord) {
    Statement upsert(db_, kUpsert);
    if (!upsert.ok()) return false;
    upsert.Bind(1, given.signinMethod);
    upsert.Bind(2, given.socialId);
    upsert.Bind(3, given.name);
    upsert.Bind(4, given.email);
    upsert.Bind(5, given.contact);
    // Without withRecord a NULL is bound even if given holds a record, so a login cannot replace
    // progress.
    upsert.Bind(6, withRecord ? given.record : std::nullopt);
    // The statement returns no rows, so success is SQLITE_DONE; any other result counts as a
    // failed write.
    return upsert.Step() == SQLITE_DONE;
}

// The caller must hold mutex_. Locking here would deadlock, as Login calls this with the mutex
// already taken and std::mutex is not recursive.
std::optional<PlayerRow> PlayerStore::FindLocked(const std::string& signinMethod,
                                                 const std::string& socialId) {
    Statement select(db_, kSelect);
    if (!select.ok()) return std::nullopt;
    select.Bind(1, signinMethod);
    select.Bind(2, socialId);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    PlayerRow row;
    row.signinMethod = signinMethod;
    row.socialId = socialId;
    row.name = select.Text(0);
    row.email = select.Text(1);
    row.contact = select.Text(2);
    row.record = select.Text(3);
    return row;
}

std::optional<PlayerRow> PlayerStore::Login(const PlayerRow& given) {
    // One lock covers the write and the read, so no other request thread can change the row in
    // between.
    std::lock_guard lock(mutex_);
    if (!db_ || !Upsert(given, false)) return std::nullopt;
    return FindLocked(given.signinMethod, given.socialId);
}

std::optional<PlayerRow> PlayerStore::Find(const std::string& signinMethod,
                                           const std::string& socialId) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    return FindLocked(signinMethod, socialId);
}

bool PlayerStore::SaveRecord(const PlayerRow& given) {
    std::lock_guard lock(mutex_);
    // A call without a record fails before anything is written, even if it carries a new name or
    // e-mail.
    return db_ && given.record && Upsert(given, true);
}

}  // namespace server
