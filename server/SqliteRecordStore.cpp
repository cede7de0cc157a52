#include "SqliteRecordStore.h"

#include <sqlite3.h>

#include "SqliteSchema.h"
#include "SqliteStatement.h"

namespace server {

namespace {

// A given value replaces the stored one; an absent one (NULL) keeps it.
constexpr const char* kLogin =
    "INSERT INTO players(signin_method, social_id, name, email, contact)"
    " VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(signin_method, social_id) DO UPDATE SET"
    "  name = coalesce(excluded.name, name),"
    "  email = coalesce(excluded.email, email),"
    "  contact = coalesce(excluded.contact, contact),"
    "  updated = strftime('%s','now')";

// The compare-and-set: only over the revision that was read.
constexpr const char* kUpdateRecord =
    "UPDATE players SET record = ?3, revision = revision + 1,"
    "  name = coalesce(?4, name), email = coalesce(?5, email), contact = coalesce(?6, contact),"
    "  updated = strftime('%s','now')"
    " WHERE signin_method = ?1 AND social_id = ?2 AND revision = ?7";

constexpr const char* kSelect =
    "SELECT name, email, contact, record, revision, token_generation FROM players"
    " WHERE signin_method = ?1 AND social_id = ?2";

constexpr const char* kCount = "SELECT count(*) FROM players WHERE record IS NOT NULL";

constexpr const char* kRevoke =
    "UPDATE players SET token_generation = token_generation + 1"
    " WHERE signin_method = ?1 AND social_id = ?2";

// Pushes of one account rarely meet; this many in a row is a database that keeps failing.
constexpr int kMaxUpdateAttempts = 100;

using Statement = SqliteStatement;

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<PlayerRow> FindIn(sqlite3* db, const std::string& signinMethod,
                                const std::string& socialId) {
    Statement select(db, kSelect);
    if (!select.ok()) return std::nullopt;
    select.Bind(1, signinMethod);
    select.Bind(2, socialId);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    PlayerRow row;
    row.signinMethod = signinMethod;
    row.socialId = socialId;
    row.name = select.OptionalText(0);
    row.email = select.OptionalText(1);
    row.contact = select.OptionalText(2);
    row.record = select.OptionalText(3);
    row.revision = select.Int(4);
    row.tokenGeneration = select.Int(5);
    return row;
}

}  // namespace

// A connection taken from the pool for one operation.
class SqliteRecordStore::Lease {
  public:
    explicit Lease(SqliteRecordStore& store) : store_(store), db_(store.Acquire()) {}
    ~Lease() { store_.Release(db_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    sqlite3* db() const { return db_; }

  private:
    SqliteRecordStore& store_;
    sqlite3* db_;
};

SqliteRecordStore::SqliteRecordStore(const std::string& path, int connections) {
    if (!MakeOwnerOnly(path)) {
        error_ = "cannot create " + path + " (readable by its owner only)";
        return;
    }
    for (int i = 0; i < std::max(1, connections); ++i) {
        sqlite3* db = OpenConnection(path);
        if (!db) break;
        all_.push_back(db);
        idle_.push_back(db);
    }
    if (!error_.empty()) {
        for (sqlite3* db : all_) sqlite3_close(db);
        all_.clear();
        idle_.clear();
        return;
    }
    MakeOwnerOnly(path);  // the WAL and shared-memory files exist now
}

sqlite3* SqliteRecordStore::OpenConnection(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error_ = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // FULL: every answered write is on the disk, not only in the operating system's cache.
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=FULL") ||
        (all_.empty() && !MigrateSqliteSchema(db))) {
        error_ = path + " is not a usable store: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

SqliteRecordStore::~SqliteRecordStore() {
    for (sqlite3* db : all_) sqlite3_close(db);
}

sqlite3* SqliteRecordStore::Acquire() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    returned_.wait(lock, [this] { return !idle_.empty(); });
    --waiting_;
    sqlite3* db = idle_.back();
    idle_.pop_back();
    return db;
}

void SqliteRecordStore::Release(sqlite3* db) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(db);
    }
    returned_.notify_one();
}

FoundRow SqliteRecordStore::Login(const PlayerRow& given) {
    if (!ok()) return {};
    Lease lease(*this);
    Statement login(lease.db(), kLogin);
    if (!login.ok()) return {};
    login.Bind(1, given.signinMethod);
    login.Bind(2, given.socialId);
    login.Bind(3, given.name);
    login.Bind(4, given.email);
    login.Bind(5, given.contact);
    if (login.Step() != SQLITE_DONE) return {};
    return {FindIn(lease.db(), given.signinMethod, given.socialId)};
}

FoundRow SqliteRecordStore::Find(const std::string& signinMethod, const std::string& socialId) {
    if (!ok()) return {};
    Lease lease(*this);
    return {FindIn(lease.db(), signinMethod, socialId)};
}

SaveOutcome SqliteRecordStore::SaveRecord(const PlayerRow& given, const RecordUpdater& update) {
    if (!ok()) return SaveOutcome::failed;
    Lease lease(*this);
    for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
        auto row = FindIn(lease.db(), given.signinMethod, given.socialId);
        if (!row) return SaveOutcome::unknown;
        auto record = update(row->record);
        if (!record) return SaveOutcome::refused;
        Statement set(lease.db(), kUpdateRecord);
        if (!set.ok()) return SaveOutcome::failed;
        set.Bind(1, given.signinMethod);
        set.Bind(2, given.socialId);
        set.Bind(3, *record);
        set.Bind(4, given.name);
        set.Bind(5, given.email);
        set.Bind(6, given.contact);
        set.Bind(7, row->revision);
        if (set.Step() != SQLITE_DONE) return SaveOutcome::failed;
        if (sqlite3_changes(lease.db()) == 1) return SaveOutcome::saved;
        // Another push was stored since the read: decide again over it.
    }
    return SaveOutcome::failed;
}

SaveOutcome SqliteRecordStore::RevokeTokens(const std::string& signinMethod,
                                            const std::string& socialId) {
    if (!ok()) return SaveOutcome::failed;
    Lease lease(*this);
    Statement revoke(lease.db(), kRevoke);
    if (!revoke.ok()) return SaveOutcome::failed;
    revoke.Bind(1, signinMethod);
    revoke.Bind(2, socialId);
    if (revoke.Step() != SQLITE_DONE) return SaveOutcome::failed;
    return sqlite3_changes(lease.db()) == 1 ? SaveOutcome::saved : SaveOutcome::unknown;
}

bool SqliteRecordStore::Ready() {
    if (!ok()) return false;
    Lease lease(*this);
    return Exec(lease.db(), "SELECT 1");
}

std::optional<long long> SqliteRecordStore::RecordsStored() {
    if (!ok()) return std::nullopt;
    Lease lease(*this);
    Statement count(lease.db(), kCount);
    if (!count.ok() || count.Step() != SQLITE_ROW) return std::nullopt;
    return count.Int(0);
}

PoolUse SqliteRecordStore::Pool() {
    std::lock_guard lock(mutex_);
    return {static_cast<int>(all_.size() - idle_.size()), waiting_};
}

std::string SqliteRecordStore::Backup(const std::string& path, const std::string& out) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    std::string error;
    if (sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open " + path;
    } else if (!MakeOwnerOnly(out) || sqlite3_open(out.c_str(), &to) != SQLITE_OK) {
        error = "cannot create " + out;
    }
    if (error.empty()) {
        sqlite3_busy_timeout(from, 5000);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // A few pages at a time, so the server's writers never wait for the whole copy.
        int rc = backup ? SQLITE_OK : SQLITE_ERROR;
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            rc = sqlite3_backup_step(backup, 256);
            if (rc != SQLITE_DONE && rc != SQLITE_ERROR) sqlite3_sleep(5);
        }
        if (backup) sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) error = "the backup of " + path + " failed: " + sqlite3_errmsg(to);
    }
    sqlite3_close(from);
    sqlite3_close(to);
    return error;
}

}  // namespace server
