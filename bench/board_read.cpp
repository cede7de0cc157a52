// A board read at a million runs, on each of the server's run stores: a real SQLite file and a
// real PostgreSQL database (a throwaway cluster made for the run), each holding a million
// verified runs of a million players on the first stage, spread over six cars, two weeks and
// their days. Then, through the store, the stage's top 100 (all cars, all time), one car's top
// 100 and this week's top 100 read again and again, and the place of players spread over the
// board with the ten around them (around=me). The target: each read in under 10 ms.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "RunStore.h"
#include "app/ReplayRun.h"
#include "support/PostgresCluster.h"

namespace {

constexpr long long kRuns = 1'000'000;
constexpr long long kNow = 1704700000;  // a Monday, 07:46 UTC
constexpr double kTargetMs = 10;

std::string Number(long long n) {
    return std::to_string(n);
}

// The runs, their bests on the three boards read and the boards' counts, written straight
// into the store's tables in one transaction (storing them one by one, each committed on its
// own, would take the benchmark an hour). runs is the SQL of the million runs; floor and
// hundred turn a distance and a metre into their buckets.
std::string FillSql(const std::string& runs, const std::string& metre, const std::string& hundred) {
    const std::string week = Number(server::PeriodStart(server::Period::week, kNow));
    return "BEGIN;" + runs +
           "INSERT INTO bests SELECT 0, -1, 0, 0, account, distance, id FROM runs;"
           "INSERT INTO bests SELECT 0, car, 0, 0, account, distance, id FROM runs;"
           "INSERT INTO bests SELECT 0, -1, 1, " +
           week + ", account, distance, id FROM runs WHERE submitted >= " + week +
           ";"
           "INSERT INTO board_counts SELECT stage, car, period, start, 0, " +
           metre +
           ", count(*) FROM bests GROUP BY stage, car, period, start, 6;"
           "INSERT INTO board_counts SELECT stage, car, period, start, 1, " +
           hundred +
           ", sum(players) FROM board_counts WHERE level = 0"
           " GROUP BY stage, car, period, start, 6;"
           "COMMIT;";
}

// Distances spread over the stage's 3,700 m in centimetres, a run a player.
std::string RunsSql(const std::string& series, const std::string& replay) {
    return "INSERT INTO runs(id, fingerprint, account, name, stage, car, tuning, ending,"
           " distance, coins, steps, submitted, replay)"
           " SELECT i, 'f' || i, 'Facebook:' || i, 'Player ' || i, 0, i % 6, '[0,0,0,0,0]',"
           " 'out of fuel', (i * 7919) % 3700 + (i % 100) / 100.0, 0, 3000, " +
           Number(kNow) + " - (i % 14) * 86400, " + replay + " FROM " + series + ";";
}

bool FillSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    const std::string series =
        "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
        " WHERE i < " +
        Number(kRuns) + ") SELECT i FROM n)";
    const std::string fill =
        FillSql(RunsSql(series, "zeroblob(300)"), "CAST(distance AS INTEGER)", "bucket / 100");
    const bool ok = sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool FillPostgres(const std::string& address) {
    PGconn* db = PQconnectdb(address.c_str());
    const std::string series = "generate_series(1::bigint, " + Number(kRuns) + ") AS i";
    const std::string fill = FillSql(RunsSql(series, "decode(repeat('00', 300), 'hex')"),
                                     "floor(distance)::bigint", "floor(bucket / 100.0)::bigint") +
                             "ALTER TABLE runs ALTER COLUMN id RESTART WITH " + Number(kRuns + 1) +
                             "; ANALYZE;";
    PGresult* r = PQexec(db, fill.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) std::printf("%s", PQerrorMessage(db));
    PQclear(r);
    PQfinish(db);
    return ok;
}

// Median and worst milliseconds of read over reads runs; -1 when a read found nothing.
std::pair<double, double> Time(int reads, const std::function<size_t(int)>& read) {
    std::vector<double> ms;
    for (int i = 0; i < reads; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (read(i) == 0) return {-1, -1};
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Print(const char* store, const std::string& what, std::pair<double, double> ms) {
    std::printf("%-10s %-44s median %7.3f ms, worst %7.3f ms: ratio %.3f to the %.0f ms target\n",
                store, what.c_str(), ms.first, ms.second, ms.first / kTargetMs, kTargetMs);
}

void Measure(const char* name, server::RunStore& store) {
    server::BoardQuery stage, car, week;
    car.car = 3;
    week.period = server::Period::week;
    for (auto [what, board] : {std::pair{"all cars, all time", stage}, std::pair{"car 3", car},
                               std::pair{"this week", week}})
        Print(name, std::string("top 100, ") + what,
              Time(200, [&](int) { return store.Top(board, kNow).entries.size(); }));
    // Players from the top to the bottom of the board, a different one each read.
    const auto player = [](int i) { return "Facebook:" + Number(1 + (i * 104729LL) % kRuns); };
    Print(name, "a player's place (rank and percentile)", Time(200, [&](int i) {
              return store.PlaceOf(stage, player(i), kNow).place ? size_t{1} : 0;
          }));
    Print(name, "around=me: the place and the ten around it", Time(200, [&](int i) {
              const auto place = store.PlaceOf(stage, player(i), kNow).place;
              return place ? store.Around(stage, *place, kNow).entries.size() : 0;
          }));
}

}  // namespace

int main() {
    app::ScratchFolder dir;
    const std::string path = dir.path() + "/runs.db";
    if (!server::OpenRunStore(path, 1)->ok() || !FillSqlite(path)) {
        std::printf("could not fill %s\n", path.c_str());
        return 1;
    }
    std::printf("%lld runs of %lld players on stage 0, in each store\n", kRuns, kRuns);
    Measure("sqlite", *server::OpenRunStore(path, 1));

    testing_support::PostgresCluster cluster;
    const std::string address = cluster.ok() ? cluster.NewDatabase() : "";
    if (address.empty() || !server::OpenRunStore(address, 1)->ok() || !FillPostgres(address)) {
        std::printf("could not fill a PostgreSQL database\n");
        return 1;
    }
    Measure("postgresql", *server::OpenRunStore(address, 1));
    return 0;
}
