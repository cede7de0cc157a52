/*
 * Keeps typed key-value settings in one SQLite table and decides what happens when its file cannot
 * be used. The constructor opens the store and sorts a failure: a busy or unwritable file gives
 * way to a store in memory, a foreign one is moved aside, and a damaged one is rebuilt from its
 * readable rows. Reads and writes then share prepared statements, which have to be reset after
 * use. A write outside a transaction is persisted at once; inside one, a failed write makes the
 * later commit roll everything back.
 */
#include "platform/settings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/log.h"
#include "platform/settings_recovery.h"
#include "platform/storage.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The outcome of an open, which picks the way on: Busy and Unwritable leave the file where it is,
// NotOurs and Damaged lead to a replacement under the same name.
enum class Result { Ok, Busy, NotOurs, Damaged, Unwritable };

// Reset a prepared statement on every exit path so it never holds a read lock.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        if (stmt) {
            sqlite3_reset(stmt);
            // A reset alone keeps the bound values, so they are cleared separately.
            sqlite3_clear_bindings(stmt);
        }
    }
};

// The explicit length lets a key hold zero bytes, and SQLITE_TRANSIENT makes SQLite take its own
// copy, so key need not outlive the call.
void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

Result Classify(int code) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Result::Busy;
        case SQLITE_NOTADB:
            return Result::NotOurs;
        case SQLITE_CORRUPT:
            return Result::Damaged;
        default:
            return Result::Unwritable;  // read-only, full, cannot open, I/O errors
    }
}

// The first column of the first row of sql, with SQLite's result code.
std::pair<int, std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string text;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // Copied now, because the pointer dies with the statement. A NULL column reads as
            // empty text.
            text = t ? t : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // A query without rows is a success with empty text, not an error.
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return {rc, text};
}

// The first line of an integrity report that names a problem ("Page 9: btreeInitPage() ...").
std::string FirstFinding(const std::string& report) {
    std::string line;
    // Skips heading lines that start with "***". If the report holds nothing else, the last
    // heading is returned; an empty report gives the fixed text below.
    for (size_t at = 0; at < report.size();) {
        // A last line without a line break ends at the end of the report.
        const size_t end = std::min(report.find('\n', at), report.size());
        line = report.substr(at, end - at);
        if (line.rfind("***", 0) != 0) break;
        at = end + 1;
    }
    return line.empty() ? "failed its integrity check" : line;
}

bool IsSymlink(const std::string& path) {
    // symlink_status looks at the link itself, where status would follow it and report its target.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::symlink;
}

}  // namespace

struct Settings::Attempt {
    Result result = Result::Ok;
    int code = SQLITE_OK;
    std::string detail;  // SQLite's reason, and the system's when it has one
};

Settings::Settings(const std::string& path) : path_(path) {
    std::error_code ec;
    // Must be asked before Open, which creates a missing file; ForgetFileBegunByOpen relies on the
    // answer.
    existedBeforeOpen_ = fs::symlink_status(path_, ec).type() != fs::file_type::not_found;
    const Attempt first = Open();
    switch (first.result) {
        case Result::Ok:
            break;
        case Result::Busy:
        case Result::Unwritable:
            Unusable(first);
            break;
        case Result::NotOurs:
            SetAsideAndStartAfresh(first);
            break;
        case Result::Damaged:
            Recover(first);
            break;
    }
}

Settings::~Settings() {
    Close();
}

// Opens path_ and checks it step by step, stopping at the first failure. On success db_ and the
// four statements are ready and the lock is held. After a failure db_ is null, except for a
// damaged store, which Recover still has to read.
Settings::Attempt Settings::Open() {
    Attempt attempt;
    auto failed = [&](int code, std::string detail = {}) {
        attempt.code = code;
        attempt.result = Classify(code);
        // The message belongs to the connection, so it is read before Close below.
        if (detail.empty() && db_) {
            detail = sqlite3_errmsg(db_);
            if (int system = sqlite3_system_errno(db_))
                detail += std::string(" (") + std::strerror(system) + ")";
        }
        attempt.detail = detail.empty() ? sqlite3_errstr(code) : detail;
        // A damaged store stays open (and locked to us) so that its rows can be read.
        if (attempt.result != Result::Damaged) Close();
        return attempt;
    };
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // Makes later calls return the detailed codes, which Classify reduces again.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    // Exclusive before the first read: this copy of the game keeps the file locked until it
    // ends, so a second copy cannot write over its progress, and the WAL index lives in
    // memory (no -shm file).
    if (rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr); rc)
        return failed(rc);
    // The first real read of the file: a foreign or broken header fails here. Write-ahead
    // logging on a disk; the browser's storage keeps whole files (storage.h).
    const std::string journal = Storage::SettingsJournalMode();
    auto [walRc, mode] = QueryText(db_, ("PRAGMA journal_mode=" + journal).c_str());
    if (walRc != SQLITE_OK) return failed(walRc);
    if (mode != journal && mode != "memory")
        return failed(SQLITE_READONLY, "cannot switch the store to its journal (" + journal + ")");
    // NORMAL in WAL mode: a committed write survives the app crashing at any moment.
    if (rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc)
        return failed(rc);
    // Takes the lock now rather than at the first write (waiting kBusyWaitMs for another copy).
    if (rc = sqlite3_exec(db_, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr); rc)
        return failed(rc);
    // A database with tables but no settings table holds something else.
    auto [tablesRc, tables] = QueryText(
        db_,
        "SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table' AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings')");
    if (tablesRc != SQLITE_OK) return failed(tablesRc);
    // group_concat gives NULL, read as empty, both when a settings table exists and when there are
    // no tables, so a new file passes. Tables a and b without settings give "a,b" and are refused.
    if (!tables.empty())
        return failed(SQLITE_NOTADB, "a database of something else (tables " + tables + ")");
    // Only after the check above, so that no settings table is created in a database of something
    // else.
    if (rc = sqlite3_exec(db_, kSettingsSchema, nullptr, nullptr, nullptr); rc) return failed(rc);
    auto [checkRc, verdict] = QueryText(db_, "PRAGMA quick_check");
    if (checkRc != SQLITE_OK) return failed(checkRc);
    // quick_check answers "ok" or describes a problem. SQLITE_CORRUPT is chosen so that the store
    // counts as damaged and stays open for Recover.
    if (verdict != "ok") return failed(SQLITE_CORRUPT, FirstFinding(verdict));
    // Preparing fails when the table lacks the columns key, type or value, so this also tests its
    // shape.
    if (!PrepareStatements())
        return failed(SQLITE_NOTADB,
                      "its settings table is not ours (" + std::string(sqlite3_errmsg(db_)) + ")");
    return attempt;
}

bool Settings::PrepareStatements() {
    // The type is part of the match: a key stored as an int is not found by GetString, which then
    // returns its default.
    select_ = Prepare("SELECT value FROM settings WHERE key = ?1 AND type = ?2");
    // One row per key: storing it again replaces both type and value, so a key can change its
    // type.
    upsert_ = Prepare(
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    exists_ = Prepare("SELECT 1 FROM settings WHERE key = ?1");
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    return select_ && upsert_ && exists_ && delete_;
}

// Statements go first, since sqlite3_close refuses to close a connection that still has some, and
// the file would stay locked. The null pointers make a second call harmless and tell the other
// methods that there is no store.
void Settings::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &exists_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Settings::OpenInMemory() {
    Close();
    const std::string file = path_;
    // Open reads path_, so it is swapped for the call and then restored, which keeps later
    // messages naming the real file.
    path_ = ":memory:";
    Open();
    path_ = file;
}

std::string Settings::Folder() const {
    const std::string folder = fs::path(path_).parent_path().string();
    // A bare file name has no parent path; "." keeps the access check in Unusable meaningful.
    return folder.empty() ? "." : folder;
}

// Explains the failure to the player and goes on with an empty store in memory, so the getters and
// setters keep working but nothing they store lasts. The tests run from specific causes to the
// general one, and the first match gives the message.
void Settings::Unusable(const Attempt& attempt) {
    health_ = Health::Unusable;
    if (attempt.result == Result::Busy) {
        message_ = "another copy of the game is using the data folder " + Folder() +
                   "; close it, or give this one another folder with --data-dir";
    } else if ((attempt.code & 0xFF) == SQLITE_FULL) {
        message_ = "the disk holding the data folder " + Folder() +
                   " is full; the stored settings there were left as they are";
    } else if (access(Folder().c_str(), W_OK) != 0) {
        message_ = "the data folder " + Folder() +
                   " cannot be written (read-only?); the stored settings there were left as "
                   "they are";
    } else if (IsSymlink(path_ + "-wal") || IsSymlink(path_ + "-journal")) {
        message_ = "the journal beside " + path_ +
                   " is a symbolic link, which the game does not follow; the stored settings "
                   "were left as they are";
    } else {
        message_ = "cannot read and write the stored settings " + path_ + ": " + attempt.detail +
                   "; the file was left as it is";
    }
    Log::Debug("Settings: " + message_);
    // Comes before the store in memory opens, while path_ and its journals are still the subject.
    ForgetFileBegunByOpen();
    OpenInMemory();
}

// A fresh folder on a full disk: the failed open may have begun an empty store, which must not
// stay behind as if it held the player's settings.
void Settings::ForgetFileBegunByOpen() {
    // A file that was there before Open is the player's and is not touched, whatever its size.
    if (existedBeforeOpen_ || path_ == ":memory:") return;
    Close();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const std::string file = path_ + suffix;
        // Only regular files of zero bytes go; a symbolic link or a file with content stays.
        if (fs::symlink_status(file, ec).type() == fs::file_type::regular &&
            fs::file_size(file, ec) == 0)
            fs::remove(file, ec);
    }
}

void Settings::SetAsideAndStartAfresh(const Attempt& attempt) {
    // Open has closed a foreign file already, but Recover can arrive here with a damaged store
    // still open, which must not be moved under its connection.
    Close();
    std::string error;
    const auto target = SetAside(path_, error);
    if (!target) {
        return Unusable({Result::Unwritable, SQLITE_CANTOPEN,
                         "it is not a settings store (" + attempt.detail +
                             ") and could not be moved aside: " + error});
    }
    movedAside_ = target;
    Log::Debug("Settings: " + path_ + " is not a readable settings store (" + attempt.detail +
               "); moved it to " + *target + " and started a fresh one");
    const Attempt fresh = Open();
    // A second failure ends in memory instead of another move, so this cannot go round in circles.
    if (fresh.result != Result::Ok) return Unusable(fresh);
    health_ = Health::SetAside;
    message_ = "the stored settings " + path_ + " were not readable (" + attempt.detail +
               "); the file was kept as " + *target + " and the game starts afresh";
}

// Rebuilds a damaged store in an order that keeps the old file in place as long as possible: read
// the rows, write them to a new file beside it, and only then move the old one aside and rename
// the new one. A full disk therefore shows while the damaged file still has its own name.
void Settings::Recover(const Attempt& attempt) {
    // Needs the connection that Open left open; Close on the next line ends it.
    const std::vector<RecoveredRow> rows = db_ ? ReadableRows(db_) : std::vector<RecoveredRow>{};
    Close();
    const std::string fresh = path_ + ".recovering";
    std::string error;
    if (!WriteFreshStore(fresh, rows, error)) {
        return Unusable({Result::Unwritable, SQLITE_IOERR,
                         "it is damaged (" + attempt.detail +
                             ") and there is no room to recover it: " + error});
    }
    const auto target = SetAside(path_, error);
    std::error_code ec;
    if (target) fs::rename(fresh, path_, ec);
    if (!target || ec) {
        fs::remove(fresh, ec);
        return Unusable({Result::Unwritable, SQLITE_IOERR,
                         "it is damaged (" + attempt.detail +
                             ") and could not be replaced: " + (target ? ec.message() : error)});
    }
    movedAside_ = target;
    const Attempt reopened = Open();
    // A rebuilt store that is damaged again is not recovered a second time but moved aside for an
    // empty one, so the attempts end.
    if (reopened.result == Result::Damaged) return SetAsideAndStartAfresh(reopened);
    if (reopened.result != Result::Ok) return Unusable(reopened);
    health_ = Health::Recovered;
    message_ = "the stored settings " + path_ + " were damaged (" + attempt.detail + "); " +
               std::to_string(rows.size()) +
               " settings that could still be read were kept, and the damaged file was kept as " +
               *target;
    Log::Debug("Settings: " + message_);
}

// Returns null after logging the reason, and callers must check for it. The persistent flag tells
// SQLite that the statement will be kept for long.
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

// Returns the shared select_ itself, standing on the row found, or null when there is none or the
// read failed. The row is valid only until the caller's StatementReset runs, so the value has to
// be taken out before that.
sqlite3_stmt* Settings::Find(const std::string& key, Type type) const {
    if (!select_) return nullptr;
    BindKey(select_, key);
    sqlite3_bind_int(select_, 2, static_cast<int>(type));
    return sqlite3_step(select_) == SQLITE_ROW ? select_ : nullptr;
}

int Settings::GetInt(const std::string& key, int def) const {
    // Declared before Find, so the statement is reset whether or not a row turns up;
    // StatementReset accepts a null statement.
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
    // Taking the length from SQLite keeps text with zero bytes whole.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0))) : def;
}

// The common path of the setters: it binds key and type, and bind must fill the third parameter
// with the value. False means that the value was not stored.
bool Settings::Write(const std::string& key, Type type,
                     const std::function<void(sqlite3_stmt*)>& bind) {
    // After one failed write in a transaction the rest are refused at once, since the commit will
    // be turned into a rollback anyway.
    if (!upsert_ || (inTransaction_ && transactionFailed_)) return false;
    StatementReset reset{upsert_};
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    bind(upsert_);
    if (sqlite3_step(upsert_) == SQLITE_DONE) {
        // Inside a transaction this waits for CommitTransaction, which persists once for all the
        // writes.
        if (!inTransaction_) Storage::Persist();
        return true;
    }
    Report("cannot store \"" + key + "\": " + sqlite3_errmsg(db_));
    if (inTransaction_) transactionFailed_ = true;
    return false;
}

bool Settings::SetInt(const std::string& key, int value) {
    return Write(key, Type::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool Settings::SetFloat(const std::string& key, float value) {
    // A float fits exactly into the double SQLite stores, so GetFloat returns the same value.
    return Write(key, Type::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

bool Settings::SetString(const std::string& key, const std::string& value) {
    return Write(key, Type::Text, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// Calls hook just before a commit, including that of a single write outside a transaction. The
// hook must not use this store, because SQLite forbids a commit hook to use its own connection.
void Settings::SetCommitHook(std::function<void()> hook) {
    commitHook_ = std::move(hook);
    if (!db_) return;
    // Calling an empty std::function throws, so an empty hook is unregistered instead of
    // installed.
    if (!commitHook_) {
        sqlite3_commit_hook(db_, nullptr, nullptr);
        return;
    }
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            static_cast<Settings*>(self)->commitHook_();
            return 0;  // go on with the commit
        },
        this);
}

// Transactions do not nest: a second Begin is refused and leaves the open one as it was.
bool Settings::Begin() {
    if (!db_ || inTransaction_) {
        Report(db_ ? "a transaction is already open" : "no store to begin a transaction on");
        return false;
    }
    // IMMEDIATE takes the write lock now, so trouble with it shows here rather than at the first
    // write.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Report(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db_));
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    return true;
}

bool Settings::CommitTransaction() {
    // All or nothing: if SetInt succeeded and a later SetString failed, the integer is rolled back
    // too and the caller gets false.
    if (transactionFailed_) {
        RollbackTransaction();
        return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Report(std::string("cannot commit; nothing of it was stored: ") + sqlite3_errmsg(db_));
        RollbackTransaction();
        return false;
    }
    inTransaction_ = false;
    Storage::Persist();
    return true;
}

void Settings::RollbackTransaction() {
    // A failed commit may already have been rolled back by SQLite itself.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    // Cleared so that the failure does not carry over into later writes.
    transactionFailed_ = false;
}

// open_ starts as the result of Begin. When that was refused because another transaction is open,
// the destructor leaves the other one alone.
Settings::Transaction::Transaction(Settings& settings)
    : settings_(settings), began_(settings.Begin()), open_(began_) {}

Settings::Transaction::~Transaction() {
    if (open_) settings_.RollbackTransaction();
}

bool Settings::Transaction::Commit() {
    if (!open_) return false;
    // Cleared first, because CommitTransaction rolls back by itself on failure and the destructor
    // must not do so again.
    open_ = false;
    return settings_.CommitTransaction();
}

// True for a key of whatever type, so a getter of another type may still return its default.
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
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it is no error.
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        Report("cannot delete \"" + key + "\": " + sqlite3_errmsg(db_));
        return;
    }
    if (!inTransaction_) Storage::Persist();
}

// Removes the rows but keeps the table, so the prepared statements stay usable. Inside a
// transaction a rollback brings the rows back.
void Settings::DeleteAll() {
    if (!db_) return;
    if (sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Report(std::string("cannot clear: ") + sqlite3_errmsg(db_));
        return;
    }
    if (!inTransaction_) Storage::Persist();
}

std::vector<StoredSetting> Settings::Dump() const {
    std::vector<StoredSetting> out;
    if (!db_) return out;
    // Uses a statement of its own, finalized below, so it does not disturb the shared ones.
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
            // A row with a type number other than Int or Float is given as text rather than left
            // out.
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
