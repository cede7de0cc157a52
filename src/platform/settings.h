// Stored key-value settings: integers, floats and texts under text keys, private to the app.
// Backed by SQLite in WAL mode in the data folder; every write is committed at once; keys
// and values are always bound as parameters. A key stored with another type reads as the
// default.
//
// One copy of the game owns the store while it runs (the file stays locked to it). At open:
// - a store another copy holds is waited for a moment, then left alone: the store is unusable;
// - a folder where the store cannot be read or written (read-only, full disk, a journal that
//   is a symbolic link) leaves the file as it is: the store is unusable;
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
    /// Stores an integer (committed before returning).
    void SetInt(const std::string& key, int value);
    /// Stores a float (committed before returning).
    void SetFloat(const std::string& key, float value);
    /// Stores a text (committed before returning).
    void SetString(const std::string& key, const std::string& value);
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
    void Write(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bind);
    void Report(const std::string& what) const;

    std::string path_;
    std::optional<std::string> movedAside_;
    Health health_ = Health::Healthy;
    std::string message_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform
