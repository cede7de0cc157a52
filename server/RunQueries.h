// Every statement of the run store, the same SQL for SQLite and PostgreSQL ($1, $2, ... for
// the parameters; the SQLite store reads them as ?1, ?2, ...). A board is always $1 to $4:
// stage, car (-1: every car), period and the period's start.
#pragma once

namespace server {

struct RunQuery {
    const char* name;  ///< the statement's name where it is prepared by name
    const char* sql;
};

namespace run_queries {

// A run already stored (same fingerprint) is left as it is: no row comes back.
inline constexpr RunQuery kInsertRun = {
    "insert_run",
    "INSERT INTO runs(fingerprint, account, name, stage, car, tuning, ending, distance, coins,"
    " steps, submitted, replay) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"
    " ON CONFLICT(fingerprint) DO NOTHING RETURNING id"};

inline constexpr RunQuery kRunOf = {"run_of",
                                    "SELECT id, account FROM runs WHERE fingerprint = $1"};

inline constexpr RunQuery kReplay = {"replay", "SELECT replay FROM runs WHERE id = $1"};

inline constexpr RunQuery kSetBest = {
    "set_best",
    "INSERT INTO bests(stage, car, period, start, account, distance, run)"
    " VALUES($1, $2, $3, $4, $5, $6, $7)"
    " ON CONFLICT(stage, car, period, start, account) DO UPDATE SET"
    "  distance = excluded.distance, run = excluded.run"};

// $5 level, $6 bucket, $7 players to add (or take away).
inline constexpr RunQuery kCount = {
    "count_players",
    "INSERT INTO board_counts(stage, car, period, start, level, bucket, players)"
    " VALUES($1, $2, $3, $4, $5, $6, $7)"
    " ON CONFLICT(stage, car, period, start, level, bucket) DO UPDATE SET"
    "  players = board_counts.players + excluded.players"};

// The board's rows in rank order, $5 of them.
inline constexpr RunQuery kTop = {
    "top",
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = $1 AND b.car = $2 AND b.period = $3 AND b.start = $4"
    " ORDER BY b.distance DESC, b.run ASC LIMIT $5"};

// The best of account $5.
inline constexpr RunQuery kPlayerBest = {
    "player_best",
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = $1 AND b.car = $2 AND b.period = $3 AND b.start = $4 AND b.account = $5"};

// The players ahead of a best of $8 metres and run $10, counted as the players of the
// hundreds ahead of its hundred ($5), of the metres ahead of its metre ($6) in that hundred
// (up to $7, the first metre of the next hundred), and the bests ahead of it in its metre
// (up to $9, the next metre); then every player of the board.
inline constexpr RunQuery kPlace = {
    "place",
    "SELECT"
    " (SELECT coalesce(sum(players), 0) FROM board_counts"
    "   WHERE stage = $1 AND car = $2 AND period = $3 AND start = $4"
    "   AND level = 1 AND bucket > $5)"
    " + (SELECT coalesce(sum(players), 0) FROM board_counts"
    "   WHERE stage = $1 AND car = $2 AND period = $3 AND start = $4"
    "   AND level = 0 AND bucket > $6 AND bucket < $7)"
    " + (SELECT count(*) FROM bests"
    "   WHERE stage = $1 AND car = $2 AND period = $3 AND start = $4"
    "   AND distance > $8 AND distance < $9)"
    " + (SELECT count(*) FROM bests"
    "   WHERE stage = $1 AND car = $2 AND period = $3 AND start = $4"
    "   AND distance = $8 AND run < $10),"
    " (SELECT coalesce(sum(players), 0) FROM board_counts"
    "   WHERE stage = $1 AND car = $2 AND period = $3 AND start = $4 AND level = 1)"};

// Up to $7 entries just ahead of a best of $5 metres and run $6, the nearest first.
inline constexpr RunQuery kAhead = {
    "ahead",
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = $1 AND b.car = $2 AND b.period = $3 AND b.start = $4"
    " AND b.distance >= $5 AND (b.distance > $5 OR b.run < $6)"
    " ORDER BY b.distance ASC, b.run DESC LIMIT $7"};

// Up to $7 entries from a best of $5 metres and run $6 on, in rank order.
inline constexpr RunQuery kFrom = {
    "from",
    "SELECT b.run, b.distance, r.name, r.car FROM bests b JOIN runs r ON r.id = b.run"
    " WHERE b.stage = $1 AND b.car = $2 AND b.period = $3 AND b.start = $4"
    " AND b.distance <= $5 AND (b.distance < $5 OR b.run >= $6)"
    " ORDER BY b.distance DESC, b.run ASC LIMIT $7"};

}  // namespace run_queries

}  // namespace server
