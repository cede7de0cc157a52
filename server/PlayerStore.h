// The server's records: one row per account (sign-in method and social id) with the account's
// name, e-mail and contact as last given and its progress record as JSON text. SQLite in WAL
// mode with full syncs: a write the server has answered survives the process being killed
// and the machine losing power. Values are always bound as parameters. One connection,
// shared by the request threads under a lock.
#pragma once

#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace server {

/// One account as stored.
struct PlayerRow {
    std::string signinMethod;            ///< "Facebook" or "Apple"
    std::string socialId;                ///< the account's id at that provider
    std::optional<std::string> name;     ///< display name, when ever given
    std::optional<std::string> email;    ///< e-mail, when ever given
    std::optional<std::string> contact;  ///< e-mail address for contact, when ever given
    std::optional<std::string> record;   ///< the progress record as JSON text, once pushed
};

class PlayerStore {
  public:
    /// Opens (or creates) the store; check ok() before use.
    explicit PlayerStore(const std::string& path);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    /// True when the file opened as a store.
    bool ok() const { return db_ != nullptr; }
    /// Why it did not.
    const std::string& error() const { return error_; }

    /// Creates the account when new; a given name, e-mail or contact replaces the stored one
    /// (an absent one keeps it). The row as stored afterwards; none on a database failure.
    std::optional<PlayerRow> Login(const PlayerRow& given);
    /// The account, none when unknown.
    std::optional<PlayerRow> Find(const std::string& signinMethod, const std::string& socialId);
    /// Stores the account's record (and the given name, e-mail and contact, as Login does),
    /// committed before it returns; false on a database failure.
    bool SaveRecord(const PlayerRow& given);

  private:
    bool Exec(const char* sql);
    bool Upsert(const PlayerRow& given, bool withRecord);
    std::optional<PlayerRow> FindLocked(const std::string& signinMethod,
                                        const std::string& socialId);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace server
