// Stored key-value settings: integers, floats and texts under text keys, private to the app.
// Backed by SQLite in WAL mode in the data folder; every write is committed at once; keys
// and values are always bound as parameters. A key stored with another type reads as the
// default. A file that is corrupt or not a database is moved aside and a fresh store begins.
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
    /// Where a corrupt file was moved at open, if it was.
    const std::optional<std::string>& movedAside() const { return movedAside_; }

private:
    enum class Type { Int = 0, Float = 1, Text = 2 };

    bool Open();
    void Close();
    void MoveAside();
    sqlite3_stmt* Prepare(const char* sql) const;
    sqlite3_stmt* Find(const std::string& key, Type type) const;
    void Write(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bind);
    void Report(const std::string& what) const;

    std::string path_;
    std::optional<std::string> movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform
