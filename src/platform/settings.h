// Stored key-value settings: integers, floats and texts under text keys, private to the app.
// Backed by SQLite in WAL mode in the data folder; every write is committed at once, unless it
// is one of a Transaction's writes, which reach the disk together or not at all; keys and
// values are always bound as parameters. A key stored with another type reads as the default.
// A write that cannot be stored (a full disk) returns false and is logged.
//
// One copy of the game owns the store while it runs (the file stays locked to it). At open:
// - a store another copy holds is waited for a moment, then left alone: the store is unusable;
// - a folder where the store cannot be read or written (read-only, full disk, a journal that
//   is a symbolic link) leaves the file as it is (a file the failed open itself began is
//   removed again): the store is unusable;
// - a store that fails its integrity check gives every row that can still be read to a fresh
//   store, and the damaged file is kept beside it;
// - a file that is not a store of ours (not SQLite, a bad header, tables of something else)
//   is kept beside the store and a fresh store begins.
// A file kept aside is named settings.sqlite.corrupt-TIME, never over another one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// One stored setting as Dump reports it.
struct StoredSetting {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    double floatValue = 0;
    std::string text;
};

class Settings {
  public:
    /// What became of the file at open.
    enum class Health {
        Healthy,    ///< opened as it was (or created)
        Recovered,  ///< damaged: its readable rows went into a fresh store, the file kept aside
        SetAside,   ///< not a store of ours: kept aside, a fresh store began
        Unusable,   ///< could not be used and was left untouched; the store lives in memory
    };

    /// Opens (or creates) the store at path; ":memory:" keeps it in memory.
    explicit Settings(const std::string& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The integer under key, or def when absent or stored as another type.
    int GetInt(const std::string& key, int def = 0) const;
    /// The float under key, or def when absent or stored as another type.
    float GetFloat(const std::string& key, float def = 0) const;
    /// The text under key, or def when absent or stored as another type.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    /// Stores an integer (committed before returning); false when it could not be stored.
    bool SetInt(const std::string& key, int value);
    /// Stores a float (committed before returning); false when it could not be stored.
    bool SetFloat(const std::string& key, float value);
    /// Stores a text (committed before returning); false when it could not be stored.
    bool SetString(const std::string& key, const std::string& value);
    /// True when anything is stored under key.
    bool HasKey(const std::string& key) const;
    /// Removes key; nothing when absent.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Every stored setting, sorted by key.
    std::vector<StoredSetting> Dump() const;

    /// The file behind the store.
    const std::string& path() const { return path_; }
    /// Where a damaged or foreign file was moved at open, if it was.
    const std::optional<std::string>& movedAside() const { return movedAside_; }
    /// What became of the file at open.
    Health health() const { return health_; }
    /// For the player: why the store is unusable, or what was done to it at open; empty while
    /// healthy.
    const std::string& message() const { return message_; }
    /// Milliseconds a store held by another copy of the game is waited for at open.
    static constexpr int kBusyWaitMs = 2000;

    /// Writes that are stored together: every write made through the store while it is open
    /// reaches the disk at Commit, or none does. Reads inside it see its writes. Left without
    /// a Commit (an early return, a throw), it undoes them. One at a time per store.
    class Transaction {
      public:
        /// Begins a transaction on settings.
        explicit Transaction(Settings& settings);
        /// Undoes the writes unless Commit succeeded.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Stores every write made since the start; false, with all of them undone and one
        /// log line, when any of them or the commit itself failed.
        bool Commit();
        /// False when the transaction could not begin (another one is open, no store): the
        /// caller must not write as if inside it.
        bool began() const { return began_; }

      private:
        Settings& settings_;
        bool began_ = false;
        bool open_ = false;
    };

    /// Called as each commit begins, before it reaches the disk (a test ends the process
    /// there to see what a kill at that moment leaves); empty removes it.
    void SetCommitHook(std::function<void()> hook);

  private:
    enum class Type { Int = 0, Float = 1, Text = 2 };
    struct Attempt;

    Attempt Open();
    bool PrepareStatements();
    void Close();
    void OpenInMemory();
    void Unusable(const Attempt& attempt);
    void SetAsideAndStartAfresh(const Attempt& attempt);
    void Recover(const Attempt& attempt);
    std::string Folder() const;
    sqlite3_stmt* Prepare(const char* sql) const;
    sqlite3_stmt* Find(const std::string& key, Type type) const;
    bool Write(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bind);
    bool Begin();
    bool CommitTransaction();
    void RollbackTransaction();
    void ForgetFileBegunByOpen();
    void Report(const std::string& what) const;

    std::string path_;
    std::optional<std::string> movedAside_;
    Health health_ = Health::Healthy;
    std::string message_;
    bool existedBeforeOpen_ = false;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
    std::function<void()> commitHook_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform
