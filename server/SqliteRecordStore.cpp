#include "SqliteRecordStore.h"

#include <sqlite3.h>

#include "SqliteSchema.h"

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
    "  updated = strftime('%s','now')"
    " RETURNING name, email, contact, record, revision, token_generation";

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

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A read connection finds the schema made by the writing one.
bool NoMigration(sqlite3*) {
    return true;
}

PlayerRow RowOf(const SqliteStatement& select, const std::string& signinMethod,
                const std::string& socialId) {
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

// The account's row; a read that fails (the file busy or unreadable) proves no absence.
FoundRow FindIn(SqliteConnection& db, const std::string& signinMethod,
                const std::string& socialId) {
    auto select = db.Prepared(kSelect);
    if (!select.ok()) return {std::nullopt, true};
    select->Bind(1, signinMethod);
    select->Bind(2, socialId);
    const int step = select->Step();
    if (step != SQLITE_ROW) return {std::nullopt, step != SQLITE_DONE};
    return {RowOf(*select, signinMethod, socialId)};
}

// Runs a write statement to its end; false when it failed.
bool Finish(SqliteConnection::Use& statement) {
    int rc = statement->Step();
    while (rc == SQLITE_ROW) rc = statement->Step();
    return rc == SQLITE_DONE;
}

}  // namespace

// A read connection taken from the pool for one operation.
class SqliteRecordStore::Lease {
  public:
    explicit Lease(SqliteRecordStore& store) : store_(store), db_(store.Acquire()) {}
    ~Lease() { store_.Release(db_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqliteConnection& db() const { return *db_; }

  private:
    SqliteRecordStore& store_;
    SqliteConnection* db_;
};

SqliteRecordStore::SqliteRecordStore(const std::string& path, int connections,
                                     bool syncEachCommit) {
    if (!MakeOwnerOnly(path)) {
        error_ = "cannot create " + path + " (readable by its owner only)";
        return;
    }
    // The writing connection first: it makes and migrates the schema.
    auto writer = OpenConnection(path, true, syncEachCommit);
    if (!writer) return;
    for (int i = 0; i < std::max(1, connections); ++i) {
        auto reader = OpenConnection(path, false);
        if (!reader) break;
        idle_.push_back(reader.get());
        readers_.push_back(std::move(reader));
    }
    if (!error_.empty()) {
        idle_.clear();
        readers_.clear();
        return;
    }
    writer_ = std::make_unique<SqliteGroupCommit>(std::move(writer));
    MakeOwnerOnly(path);  // the WAL and shared-memory files exist now
}

std::unique_ptr<SqliteConnection> SqliteRecordStore::OpenConnection(const std::string& path,
                                                                    bool writer,
                                                                    bool syncEachCommit) {
    // FULL: every committed write is on the disk, not only in the operating system's cache.
    // NORMAL (in WAL mode): a commit is in the operating system's hands, which keeps it when
    // the process dies; only a checkpoint syncs. The writing connection migrates the schema;
    // a read connection never writes.
    sqlite3* db = OpenServerConnection(path, syncEachCommit ? "FULL" : "NORMAL", "the records",
                                       error_, writer ? MigrateSqliteSchema : NoMigration);
    if (!db) return nullptr;
    auto connection = std::make_unique<SqliteConnection>(db);
    if (!writer && !Exec(db, "PRAGMA query_only=1")) {
        error_ = path + " is not a usable store: " + sqlite3_errmsg(db);
        return nullptr;
    }
    return connection;
}

SqliteRecordStore::~SqliteRecordStore() = default;

SqliteConnection* SqliteRecordStore::Acquire() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    returned_.wait(lock, [this] { return !idle_.empty(); });
    --waiting_;
    SqliteConnection* db = idle_.back();
    idle_.pop_back();
    return db;
}

void SqliteRecordStore::Release(SqliteConnection* db) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(db);
    }
    returned_.notify_one();
}

FoundRow SqliteRecordStore::Login(const PlayerRow& given) {
    if (!ok()) return {};
    std::optional<PlayerRow> stored;
    bool busy = false;
    const bool committed = writer_->Commit(
        [&](SqliteConnection& db) {
            auto login = db.Prepared(kLogin);
            if (!login.ok()) return false;
            login->Bind(1, given.signinMethod);
            login->Bind(2, given.socialId);
            login->Bind(3, given.name);
            login->Bind(4, given.email);
            login->Bind(5, given.contact);
            if (login->Step() != SQLITE_ROW) return false;
            stored = RowOf(*login, given.signinMethod, given.socialId);
            return Finish(login);
        },
        &busy);
    if (!committed) return {std::nullopt, busy};
    return {stored};
}

FoundRow SqliteRecordStore::Find(const std::string& signinMethod, const std::string& socialId) {
    if (!ok()) return {};
    Lease lease(*this);
    return FindIn(lease.db(), signinMethod, socialId);
}

SaveOutcome SqliteRecordStore::SaveRecord(const PlayerRow& given, const RecordUpdater& update) {
    if (!ok()) return SaveOutcome::failed;
    for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
        // The record is read and remade on the request's own thread; only the
        // compare-and-set waits for the writer.
        FoundRow found;
        {
            Lease lease(*this);
            found = FindIn(lease.db(), given.signinMethod, given.socialId);
        }
        if (found.unavailable) return SaveOutcome::unavailable;
        const std::optional<PlayerRow>& row = found.row;
        if (!row) return SaveOutcome::unknown;
        auto record = update(row->record);
        if (!record) return SaveOutcome::refused;
        int changed = 0;
        bool busy = false;
        const bool committed = writer_->Commit(
            [&](SqliteConnection& db) {
                auto set = db.Prepared(kUpdateRecord);
                if (!set.ok()) return false;
                set->Bind(1, given.signinMethod);
                set->Bind(2, given.socialId);
                set->Bind(3, *record);
                set->Bind(4, given.name);
                set->Bind(5, given.email);
                set->Bind(6, given.contact);
                set->Bind(7, row->revision);
                if (!Finish(set)) return false;
                changed = sqlite3_changes(db.db());
                return true;
            },
            &busy);
        if (!committed) return busy ? SaveOutcome::unavailable : SaveOutcome::failed;
        if (changed == 1) return SaveOutcome::saved;
        // Another push was stored since the read: decide again over it.
    }
    return SaveOutcome::failed;
}

SaveOutcome SqliteRecordStore::RevokeTokens(const std::string& signinMethod,
                                            const std::string& socialId) {
    if (!ok()) return SaveOutcome::failed;
    int changed = 0;
    const bool committed = writer_->Commit([&](SqliteConnection& db) {
        auto revoke = db.Prepared(kRevoke);
        if (!revoke.ok()) return false;
        revoke->Bind(1, signinMethod);
        revoke->Bind(2, socialId);
        if (!Finish(revoke)) return false;
        changed = sqlite3_changes(db.db());
        return true;
    });
    if (!committed) return SaveOutcome::failed;
    return changed == 1 ? SaveOutcome::saved : SaveOutcome::unknown;
}

bool SqliteRecordStore::Ready() {
    if (!ok()) return false;
    Lease lease(*this);
    return Exec(lease.db().db(), "SELECT 1");
}

std::optional<long long> SqliteRecordStore::RecordsStored() {
    if (!ok()) return std::nullopt;
    Lease lease(*this);
    auto count = lease.db().Prepared(kCount);
    if (!count.ok() || count->Step() != SQLITE_ROW) return std::nullopt;
    return count->Int(0);
}

PoolUse SqliteRecordStore::Pool() {
    const int writes = ok() ? writer_->Waiting() : 0;
    std::lock_guard lock(mutex_);
    return {static_cast<int>(readers_.size() - idle_.size()), waiting_ + writes};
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
