/*
 * Keeps the accounts and their progress records in the players table, keyed by sign-in method and
 * social id. Each operation leases one connection for its whole length and runs single statements
 * that commit on their own, without an explicit transaction. Saving a record therefore reads the
 * row, lets the caller's function decide, and writes only if the revision is still the one read.
 * Having no connection is reported apart from an account that does not exist.
 */
#include "PostgresRecordStore.h"

#include <string>

namespace server {

namespace {

// Inserting and updating in one statement lets two first logins at once both succeed. A NULL
// parameter keeps the stored value through coalesce. DO UPDATE also makes RETURNING give the row
// when it already existed, which DO NOTHING would not.
constexpr PreparedStatement kLogin = {
    "login",
    "INSERT INTO players(signin_method, social_id, name, email, contact)"
    " VALUES($1, $2, $3, $4, $5)"
    " ON CONFLICT(signin_method, social_id) DO UPDATE SET"
    "  name = coalesce(excluded.name, players.name),"
    "  email = coalesce(excluded.email, players.email),"
    "  contact = coalesce(excluded.contact, players.contact),"
    "  updated = now()"
    " RETURNING name, email, contact, record, revision, token_generation"};
constexpr PreparedStatement kSelect = {
    "select",
    "SELECT name, email, contact, record, revision, token_generation FROM players"
    " WHERE signin_method = $1 AND social_id = $2"};
// The compare-and-set: only over the revision that was read.
constexpr PreparedStatement kUpdateRecord = {
    "update_record",
    "UPDATE players SET record = $3, revision = revision + 1,"
    "  name = coalesce($4, name), email = coalesce($5, email), contact = coalesce($6, contact),"
    "  updated = now()"
    " WHERE signin_method = $1 AND social_id = $2 AND revision = $7"};
// The addition happens in the database, so two revocations at once both count.
constexpr PreparedStatement kRevoke = {"revoke",
                                       "UPDATE players SET token_generation = token_generation + 1"
                                       " WHERE signin_method = $1 AND social_id = $2"};
constexpr PreparedStatement kCount = {"count",
                                      "SELECT count(*) FROM players WHERE record IS NOT NULL"};

// An attempt is repeated only after the row changed between read and write; the bound keeps a busy
// account from holding a connection without end.
constexpr int kMaxUpdateAttempts = 100;

// Reads columns by position, so kLogin and kSelect must list them in this same order. The result
// must hold a row; the key is not among the columns and comes from the caller.
PlayerRow RowOf(const PgResult& r, const std::string& method, const std::string& id) {
    PlayerRow row;
    row.signinMethod = method;
    row.socialId = id;
    row.name = Text(r, 0, 0);
    row.email = Text(r, 0, 1);
    row.contact = Text(r, 0, 2);
    row.record = Text(r, 0, 3);
    row.revision = Integer(r, 0, 4);
    row.tokenGeneration = Integer(r, 0, 5);
    return row;
}

using Lease = PostgresPool::Lease;

}  // namespace

PostgresRecordStore::PostgresRecordStore(const std::string& address, int connections)
    : pool_(address, connections, {kLogin, kSelect, kUpdateRecord, kRevoke, kCount}) {}

bool PostgresRecordStore::Ready() {
    Lease lease(pool_);
    // PQstatus tells only the last known state, so a real round trip is made to see whether the
    // database answers.
    return lease.db() && lease.Command("SELECT 1");
}

FoundRow PostgresRecordStore::Login(const PlayerRow& given) {
    Lease lease(pool_);
    if (!lease.db()) return {std::nullopt, true};
    PgResult r = lease.Run(
        kLogin, {given.signinMethod, given.socialId, given.name, given.email, given.contact});
    // Rows is 0 for a failed statement too; Broken then tells a lost connection from a statement
    // the database rejected.
    if (Rows(r) != 1) return {std::nullopt, lease.Broken()};
    return {RowOf(r, given.signinMethod, given.socialId), false};
}

FoundRow PostgresRecordStore::Find(const std::string& signinMethod, const std::string& socialId) {
    Lease lease(pool_);
    if (!lease.db()) return {std::nullopt, true};
    PgResult r = lease.Run(kSelect, {signinMethod, socialId});
    // A read that fails proves no absence: the token it checks is not judged by it.
    if (!Succeeded(r)) return {std::nullopt, true};
    if (Rows(r) != 1) return {std::nullopt, false};
    return {RowOf(r, signinMethod, socialId), false};
}

SaveOutcome PostgresRecordStore::SaveRecord(const PlayerRow& given, const RecordUpdater& update) {
    Lease lease(pool_);
    if (!lease.db()) return SaveOutcome::unavailable;
    const auto broken = [&] {
        return lease.Broken() ? SaveOutcome::unavailable : SaveOutcome::failed;
    };
    for (int attempt = 0; attempt < kMaxUpdateAttempts; ++attempt) {
        PgResult found = lease.Run(kSelect, {given.signinMethod, given.socialId});
        if (!Succeeded(found)) return broken();
        if (Rows(found) != 1) return SaveOutcome::unknown;
        const PlayerRow row = RowOf(found, given.signinMethod, given.socialId);
        // The function runs again on every attempt, each time over the record just read, so it
        // must bear being called more than once.
        auto record = update(row.record);
        // A refusal returns before the write, so the given name, e-mail and contact are not stored
        // either.
        if (!record) return SaveOutcome::refused;
        PgResult set =
            lease.Run(kUpdateRecord, {given.signinMethod, given.socialId, *record, given.name,
                                      given.email, given.contact, row.revision});
        if (!Succeeded(set)) return broken();
        // If revision 4 was read and another push has made it 5, the update matches no row and
        // Changed is 0; the next attempt reads revision 5.
        if (Changed(set) == 1) return SaveOutcome::saved;
        // Another push was stored since the read: decide again over it.
    }
    return SaveOutcome::failed;
}

SaveOutcome PostgresRecordStore::RevokeTokens(const std::string& signinMethod,
                                              const std::string& socialId) {
    Lease lease(pool_);
    if (!lease.db()) return SaveOutcome::unavailable;
    PgResult r = lease.Run(kRevoke, {signinMethod, socialId});
    if (!Succeeded(r)) return SaveOutcome::failed;
    // The statement succeeded, so no changed row means that no account has this key.
    return Changed(r) == 1 ? SaveOutcome::saved : SaveOutcome::unknown;
}

std::optional<long long> PostgresRecordStore::RecordsStored() {
    Lease lease(pool_);
    if (!lease.db()) return std::nullopt;
    PgResult r = lease.Run(kCount, {});
    // A count gives exactly one row, even over an empty table, so anything else is a failure and
    // must not pass for zero.
    if (Rows(r) != 1) return std::nullopt;
    return Integer(r, 0, 0);
}

PoolUse PostgresRecordStore::Pool() {
    return pool_.Use();
}

}  // namespace server
