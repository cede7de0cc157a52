// The boards in a real SQLite file and a real PostgreSQL database: who ranks where, the
// periods on the clock they are read at, a player's place and the places around it against a
// plain count of the same board, two stores (as two server processes) on one database, the
// boards of an older server's file, and the names boards show.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <thread>

#include "RunRoutes.h"
#include "RunStore.h"
#include "ServerTestSupport.h"

namespace {

using server::BoardQuery;
using server::Period;
using server::RunStore;
using servertest::Backend;
using Outcome = server::StoredRun::Outcome;

// Sunday 7 January 2024, 23:59:30 UTC; Monday 00:00 is 30 s later.
constexpr long long kSundayNight = 1704671970;
// 1704672000 is 19730 whole days of 86400 s, so it is midnight UTC: the first second of a new day
// and a new week at once.
constexpr long long kMonday = kSundayNight + 30;

// The fingerprint is made from the arguments alone, so the same call twice gives the same run:
// RunOf("ann", 0, 300) has "ann/0/300.000000" both times. The tests rely on this to send a run
// again. The replay ends in a NUL and two bytes that are not text, with their length given so that
// the NUL does not cut them off.
server::VerifiedRun RunOf(const std::string& account, int car, double distance) {
    server::VerifiedRun run;
    run.fingerprint = account + "/" + std::to_string(car) + "/" + std::to_string(distance);
    run.account = account;
    run.name = account;
    run.car = car;
    run.distance = distance;
    run.replay = "bytes of " + run.fingerprint + std::string("\0\xff\x01", 3);
    return run;
}

// Without a car the board covers the runs of all cars; with one, only the runs driven in it.
BoardQuery Board(Period period, std::optional<int> car = {}) {
    BoardQuery board;
    board.period = period;
    board.car = car;
    return board;
}

TEST(PeriodTest, PeriodsStartOnMondayAndAtMidnightUtc) {
    // Half a minute before Monday, the week is still the one that began seven days earlier.
    EXPECT_EQ(server::PeriodStart(Period::week, kSundayNight), kMonday - 7 * 86400);
    EXPECT_EQ(server::PeriodStart(Period::week, kMonday), kMonday);
    // The last second of the following Sunday, 604799 s after its Monday, still belongs to that
    // week.
    EXPECT_EQ(server::PeriodStart(Period::week, kMonday + 6 * 86400 + 86399), kMonday);
    EXPECT_EQ(server::PeriodStart(Period::day, kSundayNight), kMonday - 86400);
    EXPECT_EQ(server::PeriodStart(Period::day, kMonday + 5), kMonday);
    // The all-time board has a single period, which starts at 0 whatever the clock says.
    EXPECT_EQ(server::PeriodStart(Period::all, kMonday), 0);
}

// Runs each test on a fresh store of either back end. The members build on one another in order:
// the folder, the database in it or in the cluster, then the store. They are destroyed in reverse,
// so the store goes before its folder does.
class RunStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    testing_support::TempDir tmp;
    std::string db = servertest::FreshStore(GetParam(), tmp);
    std::unique_ptr<RunStore> store = server::OpenRunStore(db, 4);

    std::vector<server::BoardEntry> Top(const BoardQuery& board, long long now) {
        return store->Top(board, now).entries;
    }
    std::optional<server::PlayerPlace> Place(const BoardQuery& board, const std::string& who,
                                             long long now) {
        // A failed read also leaves no place, so it is ruled out first: an empty result here means
        // that the player is not on the board.
        const auto read = store->PlaceOf(board, who, now);
        EXPECT_FALSE(read.unavailable);
        return read.place;
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, RunStoreTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         servertest::BackendName);

// Follows one small board through better, worse, tied, repeated and claimed runs, and checks after
// them that three players remain.
TEST_P(RunStoreTest, EachPlayerRanksOnceByTheirFarthestRun) {
    ASSERT_TRUE(store->ok()) << store->error();
    EXPECT_EQ(store->Add(RunOf("ann", 0, 300), kMonday).outcome, Outcome::stored);
    store->Add(RunOf("bo", 2, 500), kMonday);
    store->Add(RunOf("ann", 1, 700), kMonday);
    store->Add(RunOf("ann", 0, 200), kMonday);     // no better than her best: ranks nowhere new
    store->Add(RunOf("cy", 0, 500), kMonday + 1);  // as far as bo, but later
    const auto all = Top(Board(Period::all), kMonday);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "ann");
    EXPECT_EQ(all[0].distance, 700);
    EXPECT_EQ(all[0].car, 1);
    EXPECT_EQ(all[1].name, "bo") << "a tie goes to the earlier run";
    EXPECT_EQ(all[2].rank, 3);
    // Bests are kept for each car as well. Ann's 700 was driven in car 1 and Bo's 500 in car 2, so
    // car 0 holds Cy's 500 and Ann's earlier 300, which her 200 did not replace.
    const auto car0 = Top(Board(Period::all, 0), kMonday);
    ASSERT_EQ(car0.size(), 2u);
    EXPECT_EQ(car0[0].name, "cy");
    EXPECT_EQ(car0[1].distance, 300);

    const auto cy = Place(Board(Period::all), "cy", kMonday);
    ASSERT_TRUE(cy);
    EXPECT_EQ(cy->entry.rank, 3);
    // The percentile is the share of players at or below this place: third of three leaves one of
    // three, 33.3.
    EXPECT_NEAR(cy->percentile, 100.0 / 3, 1e-9);
    EXPECT_FALSE(Place(Board(Period::all), "dee", kMonday));
    // The same account sends the same fingerprint: nothing new is stored, and the answer carries
    // the id of the run already there.
    const auto again = store->Add(RunOf("ann", 0, 300), kMonday);
    EXPECT_EQ(again.outcome, Outcome::again);
    // The fingerprint stays Ann's while the account changes, so the run is refused to Eve and the
    // id returned is that of Ann's stored run.
    server::VerifiedRun stolen = RunOf("ann", 0, 300);
    stolen.account = "eve";
    const auto taken = store->Add(stolen, kMonday);
    EXPECT_EQ(taken.outcome, Outcome::taken);
    EXPECT_EQ(taken.runId, again.runId);
    EXPECT_EQ(Top(Board(Period::all), kMonday).size(), 3u);
    const auto replay = store->Replay(again.runId);
    ASSERT_TRUE(replay.bytes);
    EXPECT_EQ(*replay.bytes, RunOf("ann", 0, 300).replay) << "the bytes as sent, NULs and all";
    // An id that is not in the store gives no bytes, yet is not reported as unavailable: a missing
    // run and a failed read stay distinct.
    EXPECT_FALSE(store->Replay(999999).bytes);
    EXPECT_FALSE(store->Replay(999999).unavailable);
}

TEST_P(RunStoreTest, TheWeekAndTheDayStartEmptyOnMonday) {
    store->Add(RunOf("ann", 0, 900), kSundayNight);
    // Before midnight the run stands on all three boards, so the empty ones below are due to the
    // clock alone.
    for (Period period : {Period::all, Period::week, Period::day})
        EXPECT_EQ(Top(Board(period), kSundayNight).size(), 1u);
    EXPECT_EQ(Top(Board(Period::all), kMonday).size(), 1u);
    EXPECT_TRUE(Top(Board(Period::week), kMonday).empty());
    EXPECT_TRUE(Top(Board(Period::day), kMonday).empty());
    // Her all-time best is still stored, but it gives her no place in the new week.
    EXPECT_FALSE(Place(Board(Period::week), "ann", kMonday));
    store->Add(RunOf("bo", 0, 100), kMonday + 60);
    const auto week = Top(Board(Period::week), kMonday + 3600);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].name, "bo") << "last week's far run is not this week's";
    // Ann's 900 is farther than Bo's 100, so a count that mixed the periods would put him second.
    // Alone in his week, he has rank 1 and percentile 100.
    const auto bo = Place(Board(Period::week), "bo", kMonday + 3600);
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->entry.rank, 1) << "last week's players are not counted ahead this week";
    EXPECT_EQ(bo->percentile, 100);
}

// Distances on and beside the edges of the metres and hundreds the board counts in, ties,
// and players who improve across those edges: every place, percentile and the ten around it
// are what a plain count of the same bests gives.
TEST_P(RunStoreTest, PlacesAndTheirNeighboursAreExactAcrossBucketEdgesAndTies) {
    // The values lie on both sides of 100, 200 and 1000, where a count by metres or hundreds could
    // put a player in the wrong group. The repeated ones make ties that only the order of the runs
    // can settle.
    const double distances[] = {0,       0,   0.5,    99.99,  100,    100, 100.01, 199.5,
                                199.999, 200, 250.25, 250.25, 250.25, 999, 1000,   3700.125};
    struct Best {
        double distance;
        long long run;
    };
    // The plain model the store is checked against: each player's best distance and the id of the
    // run that set it.
    std::map<std::string, Best> bests;
    int n = 0;
    // Adds a run to the store and the model alike. The numbered suffix keeps every fingerprint
    // distinct, so no run is taken for a repeat, and n % 3 spreads the runs over three cars to
    // show that the board without a car joins them.
    const auto add = [&](const std::string& who, double distance) {
        auto run = RunOf(who, n % 3, distance);
        run.fingerprint += "#" + std::to_string(n++);
        const auto stored = store->Add(run, kMonday);
        ASSERT_EQ(stored.outcome, Outcome::stored);
        // The comparison is strict, so a player who only equals their own best keeps the earlier
        // run, and with it their place in a tie.
        if (!bests.contains(who) || bests[who].distance < distance)
            bests[who] = {distance, stored.runId};
    };
    for (size_t i = 0; i < std::size(distances); ++i) add("p" + std::to_string(i), distances[i]);
    // Improvements: within a metre, across a metre, across a hundred, to a tie; and a worse
    // run that moves nothing.
    add("p2", 0.75);
    // From 99.99 to 100.5 the player leaves one hundred for the next, so the counts of both must
    // change.
    add("p3", 100.5);
    // This ties with p10, p11 and p12 but comes from a later run, so p0 goes behind all three, to
    // place 8.
    add("p0", 250.25);
    add("p8", 1000);
    add("p15", 12);

    std::vector<std::pair<std::string, Best>> ranked(bests.begin(), bests.end());
    // Farthest first, then the lower run id. Ids therefore have to grow in the order the runs are
    // stored, as the ties expect.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance > b.second.distance
                                                      : a.second.run < b.second.run;
    });
    ASSERT_EQ(Top(Board(Period::all), kMonday).size(), ranked.size());
    const double players = static_cast<double>(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const auto& [who, best] = ranked[i];
        const auto place = Place(Board(Period::all), who, kMonday);
        ASSERT_TRUE(place) << who;
        EXPECT_EQ(place->entry.rank, static_cast<long long>(i + 1))
            << who << " at " << best.distance;
        EXPECT_EQ(place->entry.distance, best.distance) << who;
        // With 16 players the first gets 100 and the last 100 * 1 / 16 = 6.25.
        EXPECT_NEAR(place->percentile, 100.0 * (players - static_cast<double>(i)) / players, 1e-9);
        const auto near = store->Around(Board(Period::all), *place, kMonday).entries;
        // The window starts five places ahead, or at the top when there are fewer, and holds up to
        // ten. For i = 8 it covers places 4 to 13; for i = 2 it is places 1 to 10; for i = 15, the
        // last, it starts at place 11 and has just 6 entries.
        const size_t first = i >= 5 ? i - 5 : 0;
        ASSERT_EQ(near.size(), std::min<size_t>(10, ranked.size() - first)) << who;
        for (size_t k = 0; k < near.size(); ++k) {
            EXPECT_EQ(near[k].rank, static_cast<long long>(first + k + 1)) << who;
            EXPECT_EQ(near[k].name, ranked[first + k].first) << who;
        }
    }
}

// Two stores on one database are two server processes: the same run sent to both at once is
// stored once, and runs of one player through both leave the board counted right.
TEST(RunStoreProcesses, TwoStoresOnOneDatabaseStoreARunOnceAndCountRight) {
    const std::string db = testing_support::PostgresCluster::Shared().NewDatabase();
    auto first = server::OpenRunStore(db, 4);
    auto second = server::OpenRunStore(db, 4);
    ASSERT_TRUE(first->ok() && second->ok()) << first->error() << second->error();
    std::vector<std::thread> senders;
    // One slot for each thread, sized before they start: every thread writes only its own, so no
    // lock is needed, and the slots are read after the joins.
    std::vector<Outcome> outcomes(8);
    for (size_t i = 0; i < outcomes.size(); ++i)
        senders.emplace_back([&, i] {
            // Odd threads use the second store and even ones the first, so each store gets four of
            // the eight equal runs. The index is captured by value because the loop goes on
            // changing it.
            RunStore& store = i % 2 ? *second : *first;
            outcomes[i] = store.Add(RunOf("ann", 0, 500), kMonday).outcome;
            // Ann's further runs, each through one store, all at once.
            store.Add(RunOf("ann", 1, 600 + static_cast<double>(i) * 150), kMonday);
        });
    for (auto& s : senders) s.join();
    // The fingerprints are equal, so exactly one thread may store the run, whichever comes first;
    // the other seven must be told that it is there already.
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::stored), 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::again), 7);
    first->Add(RunOf("bo", 0, 1000), kMonday);
    // Written through the first store and read through the second: the board has to come from the
    // database, not from what one store remembers.
    const auto top = second->Top(Board(Period::all), kMonday).entries;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].distance, 600 + 7 * 150) << "Ann's farthest";
    // Five of Ann's runs, 1050 to 1650, are farther than Bo's 1000. Counting each of them would
    // put him sixth; counting Ann once puts him second of two, at 50.
    const auto bo = second->PlaceOf(Board(Period::all), "bo", kMonday).place;
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->entry.rank, 2) << "Ann is counted once, at her farthest";
    EXPECT_EQ(bo->percentile, 50);
}

// A file of an older server, whose boards were kept without counts: opened by this one, its
// players keep their places, counted from the counts the opening made.
TEST(RunStoreMigration, AnOlderFilesBoardsAreCountedWhenItOpens) {
    testing_support::TempDir tmp;
    const std::string path = tmp / "older.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The tables are written out in full so that the file stays as an older server left it,
    // whatever the present schema is. Its bests rows have car -1, period 0 and start 0, the
    // all-time board that a query without a car reads.
    const char* older =
        "CREATE TABLE schema_version(version INTEGER NOT NULL); INSERT INTO schema_version "
        "VALUES(2);"
        "CREATE TABLE players(signin_method TEXT NOT NULL, social_id TEXT NOT NULL, name TEXT,"
        " email TEXT, contact TEXT, record TEXT, updated INTEGER NOT NULL DEFAULT 0,"
        " revision INTEGER NOT NULL DEFAULT 0, token_generation INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY(signin_method, social_id));"
        "CREATE TABLE runs(id INTEGER PRIMARY KEY, fingerprint TEXT NOT NULL UNIQUE,"
        " account TEXT NOT NULL, name TEXT NOT NULL, stage INTEGER NOT NULL,"
        " car INTEGER NOT NULL, tuning TEXT NOT NULL, ending TEXT NOT NULL,"
        " distance REAL NOT NULL, coins INTEGER NOT NULL, steps INTEGER NOT NULL,"
        " submitted INTEGER NOT NULL, replay BLOB NOT NULL);"
        "CREATE TABLE bests(stage INTEGER NOT NULL, car INTEGER NOT NULL,"
        " period INTEGER NOT NULL, start INTEGER NOT NULL, account TEXT NOT NULL,"
        " distance REAL NOT NULL, run INTEGER NOT NULL,"
        " PRIMARY KEY(stage, car, period, start, account)) WITHOUT ROWID;"
        "INSERT INTO runs VALUES(1, 'a', 'ann', 'Ann', 0, 0, '[0,0,0,0,0]', 'won', 99.5, 0, 1,"
        " 0, x'00'), (2, 'b', 'bo', 'Bo', 0, 0, '[0,0,0,0,0]', 'won', 250.25, 0, 1, 0, x'00'),"
        " (3, 'c', 'cy', 'Cy', 0, 0, '[0,0,0,0,0]', 'won', 100, 0, 1, 0, x'00');"
        "INSERT INTO bests VALUES(0, -1, 0, 0, 'ann', 99.5, 1), (0, -1, 0, 0, 'bo', 250.25, 2),"
        " (0, -1, 0, 0, 'cy', 100, 3);";
    ASSERT_EQ(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The handle is closed before the store opens the same file, so the store does not share it
    // with another connection.
    sqlite3_close(db);

    auto store = server::OpenRunStore(path, 1);
    ASSERT_TRUE(store->ok()) << store->error();
    // By distance: 250.25, 100 and 99.5. The last two lie on either side of a hundred, so grouping
    // them wrongly would show.
    const std::pair<const char*, long long> places[] = {{"bo", 1}, {"cy", 2}, {"ann", 3}};
    for (const auto& [who, rank] : places) {
        const auto place = store->PlaceOf(Board(Period::all), who, 0).place;
        ASSERT_TRUE(place) << who;
        EXPECT_EQ(place->entry.rank, rank) << who;
    }
    // A new run must add to the counts made at opening: 150 falls between Bo and Cy, which moves
    // Ann from third to fourth.
    store->Add(RunOf("dee", 0, 150), 0);
    EXPECT_EQ(store->PlaceOf(Board(Period::all), "ann", 0).place->entry.rank, 4);
}

// Covers what players may type as a name. Runs of white space become one space and are trimmed at
// the ends, control and invisible characters and invalid UTF-8 are dropped, valid letters of other
// scripts stay, and a name with nothing left is shown as "Player".
TEST(RunStoreNames, NamesAreShownBoundedAndPlain) {
    // The text after an escape byte stays, as in "Ann[31mRed": only the byte itself goes. The 40
    // letters are cut to 24. The literal with "cba" is split because those letters are hex digits
    // and would be read as part of the escape before them.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"Ann", "Ann"},
        {std::nullopt, "Player"},
        {"", "Player"},
        {"  \t\n ", "Player"},
        {"  Ann   Lee  ", "Ann Lee"},
        {"Ann\x1b[31mRed", "Ann[31mRed"},
        {"abc\xe2\x80\xae"
         "cba",
         "abccba"},                              // a right-to-left override
        {"zero\xe2\x80\x8bwidth", "zerowidth"},  // a zero-width space
        {"bad\xff\xfe utf8\xc3", "bad utf8"},    // invalid bytes
        {"over\xc0\xaf"
         "long",
         "overlong"},  // an overlong slash
        {"J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0", "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0"},
        {std::string(40, 'x'), std::string(24, 'x')},
    };
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(server::ShownName(given), shown) << given.value_or("(none)");
}

}  // namespace
