// The server's records: one row per account (sign-in method and social id) with the account's
// name, e-mail and contact as last given, its progress record as JSON text, the record's
// revision (one more with every stored push) and the generation of its tokens (one more with
// every revocation). SQLite in WAL mode with full syncs: a write the server has answered
// survives the process being killed and the machine losing power. The file and its WAL and
// shared-memory files are readable by their owner only. Values are always bound as
// parameters. A few connections shared by the request threads: reads run beside each other
// and beside a write; a record update is a compare-and-set on its revision in one statement,
// so two pushes at once can never lose one. The schema carries its version in a table of its
// own and is brought up to date when the file is opened.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
    long long revision = 0;              ///< how many pushes have been stored
    long long tokenGeneration = 0;       ///< tokens of an older generation are revoked
};

/// What became of a record update.
enum class SaveOutcome {
    saved,    ///< stored (committed)
    refused,  ///< the update function refused it (the stored record is unchanged)
    unknown,  ///< no such account
    failed,   ///< a database failure
};

class PlayerStore {
  public:
    /// Makes the record to store from the stored one (none before the first push); none
    /// refuses the update.
    using RecordUpdater =
        std::function<std::optional<std::string>(const std::optional<std::string>& stored)>;

    /// Opens (or creates) the store with up to connections connections; check ok() before use.
    explicit PlayerStore(const std::string& path, int connections = 8);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    /// True when the file opened as a store.
    bool ok() const { return !all_.empty(); }
    /// Why it did not.
    const std::string& error() const { return error_; }

    /// Creates the account when new; a given name, e-mail or contact replaces the stored one
    /// (an absent one keeps it). The row as stored afterwards; none on a database failure.
    std::optional<PlayerRow> Login(const PlayerRow& given);
    /// The account, none when unknown (or on a database failure).
    std::optional<PlayerRow> Find(const std::string& signinMethod, const std::string& socialId);
    /// Stores update(stored record) as the account's record, with the given name, e-mail and
    /// contact as Login does, committed before it returns. The update is a compare-and-set on
    /// the revision read, retried when another push came between.
    SaveOutcome SaveRecord(const PlayerRow& given, const RecordUpdater& update);
    /// Revokes every token issued so far to the account; false when it is unknown or on a
    /// database failure.
    bool RevokeTokens(const std::string& signinMethod, const std::string& socialId);

  private:
    class Lease;
    sqlite3* Acquire();
    void Release(sqlite3* db);
    sqlite3* OpenConnection(const std::string& path);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<sqlite3*> idle_;
    std::vector<sqlite3*> all_;
    std::string error_;
};

}  // namespace server
