// Where the server keeps its records: one row per account (sign-in method and social id) with
// the account's name, e-mail and contact as last given, its progress record as JSON text, the
// record's revision (one more with every stored push) and the generation of its tokens (one
// more with every revocation). Two back ends behind this one interface: an SQLite file (the
// default: one command, nothing to set up) and a PostgreSQL database (any number of server
// processes on one database). Every write is committed before it returns; a record update is
// a compare-and-set on the revision in one statement, so two pushes at once never lose one.
// Each back end creates and migrates its own schema, whose version it keeps in a table.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

/// What became of a write.
enum class SaveOutcome {
    saved,        ///< stored (committed)
    refused,      ///< the update function refused it (the stored record is unchanged)
    unknown,      ///< no such account
    unavailable,  ///< the database cannot be reached (or is busy) now: try again later
    failed,       ///< a database failure
};

/// How the store's connections are used at a moment.
struct PoolUse {
    int inUse = 0;    ///< connections lent out
    int waiting = 0;  ///< requests waiting for one
};

/// A read: the row, or why there is none.
struct FoundRow {
    std::optional<PlayerRow> row;  ///< the account, when found
    bool unavailable = false;      ///< none because the database cannot be reached now
};

class RecordStore {
  public:
    /// Makes the record to store from the stored one (none before the first push); none
    /// refuses the update.
    using RecordUpdater =
        std::function<std::optional<std::string>(const std::optional<std::string>& stored)>;

    virtual ~RecordStore() = default;

    /// True when the store opened; error() says why not.
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;
    /// True when the database answers now.
    virtual bool Ready() = 0;

    /// Creates the account when new; a given name, e-mail or contact replaces the stored one
    /// (an absent one keeps it). The row as stored afterwards.
    virtual FoundRow Login(const PlayerRow& given) = 0;
    /// The account, when known.
    virtual FoundRow Find(const std::string& signinMethod, const std::string& socialId) = 0;
    /// Stores update(stored record) as the account's record, with the given name, e-mail and
    /// contact as Login does: a compare-and-set on the revision read, retried when another
    /// push came between.
    virtual SaveOutcome SaveRecord(const PlayerRow& given, const RecordUpdater& update) = 0;
    /// Revokes every token issued so far to the account.
    virtual SaveOutcome RevokeTokens(const std::string& signinMethod,
                                     const std::string& socialId) = 0;
    /// The number of accounts that have a record.
    virtual std::optional<long long> RecordsStored() = 0;
    /// How its connections are used now.
    virtual PoolUse Pool() = 0;
};

/// True when db names a PostgreSQL database (postgresql://... or postgres://...).
bool IsPostgresAddress(const std::string& db);

/// The store db names: a PostgreSQL address, else an SQLite file; connections is the most
/// connections it opens; syncEachCommit false lets an SQLite store leave its commits to the
/// operating system (SqliteRecordStore.h). Check ok().
std::unique_ptr<RecordStore> OpenRecordStore(const std::string& db, int connections,
                                             bool syncEachCommit = true);

}  // namespace server
