// The boards in a real SQLite file: who ranks where, the periods on the clock they are read
// at, and the names they show.
#include <gtest/gtest.h>

#include "RunRoutes.h"
#include "RunStore.h"
#include "support/TempDir.h"

namespace {

using server::BoardQuery;
using server::Period;
using server::RunStore;

// Sunday 7 January 2024, 23:59:30 UTC; Monday 00:00 is 30 s later.
constexpr long long kSundayNight = 1704671970;
constexpr long long kMonday = kSundayNight + 30;

server::VerifiedRun RunOf(const std::string& account, int car, double distance) {
    server::VerifiedRun run;
    run.fingerprint = account + "/" + std::to_string(car) + "/" + std::to_string(distance);
    run.account = account;
    run.name = account;
    run.car = car;
    run.distance = distance;
    run.replay = "bytes of " + run.fingerprint;
    return run;
}

BoardQuery Board(Period period, std::optional<int> car = {}) {
    BoardQuery board;
    board.period = period;
    board.car = car;
    return board;
}

TEST(RunStoreTest, PeriodsStartOnMondayAndAtMidnightUtc) {
    EXPECT_EQ(server::PeriodStart(Period::week, kSundayNight), kMonday - 7 * 86400);
    EXPECT_EQ(server::PeriodStart(Period::week, kMonday), kMonday);
    EXPECT_EQ(server::PeriodStart(Period::week, kMonday + 6 * 86400 + 86399), kMonday);
    EXPECT_EQ(server::PeriodStart(Period::day, kSundayNight), kMonday - 86400);
    EXPECT_EQ(server::PeriodStart(Period::day, kMonday + 5), kMonday);
    EXPECT_EQ(server::PeriodStart(Period::all, kMonday), 0);
}

TEST(RunStoreTest, EachPlayerRanksOnceByTheirFarthestRun) {
    testing_support::TempDir tmp;
    RunStore store(tmp / "runs.db");
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.Add(RunOf("ann", 0, 300), kMonday).outcome, server::StoredRun::Outcome::stored);
    store.Add(RunOf("bo", 2, 500), kMonday);
    store.Add(RunOf("ann", 1, 700), kMonday);
    store.Add(RunOf("ann", 0, 200), kMonday);     // no better than her best: ranks nowhere new
    store.Add(RunOf("cy", 0, 500), kMonday + 1);  // as far as bo, but later
    const auto all = store.Top(Board(Period::all), kMonday);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "ann");
    EXPECT_EQ(all[0].distance, 700);
    EXPECT_EQ(all[0].car, 1);
    EXPECT_EQ(all[1].name, "bo") << "a tie goes to the earlier run";
    EXPECT_EQ(all[2].rank, 3);
    const auto car0 = store.Top(Board(Period::all, 0), kMonday);
    ASSERT_EQ(car0.size(), 2u);
    EXPECT_EQ(car0[0].name, "cy");
    EXPECT_EQ(car0[1].distance, 300);

    const auto cy = store.PlaceOf(Board(Period::all), "cy", kMonday);
    ASSERT_TRUE(cy);
    EXPECT_EQ(cy->entry.rank, 3);
    EXPECT_NEAR(cy->percentile, 100.0 / 3, 1e-9);
    EXPECT_FALSE(store.PlaceOf(Board(Period::all), "dee", kMonday));
    EXPECT_EQ(store.Add(RunOf("ann", 0, 300), kMonday).outcome, server::StoredRun::Outcome::again);
    server::VerifiedRun stolen = RunOf("ann", 0, 300);
    stolen.account = "eve";
    EXPECT_EQ(store.Add(stolen, kMonday).outcome, server::StoredRun::Outcome::taken);
    EXPECT_EQ(store.Top(Board(Period::all), kMonday).size(), 3u);
}

TEST(RunStoreTest, TheWeekAndTheDayStartEmptyOnMonday) {
    testing_support::TempDir tmp;
    RunStore store(tmp / "runs.db");
    store.Add(RunOf("ann", 0, 900), kSundayNight);
    for (Period period : {Period::all, Period::week, Period::day})
        EXPECT_EQ(store.Top(Board(period), kSundayNight).size(), 1u);
    EXPECT_EQ(store.Top(Board(Period::all), kMonday).size(), 1u);
    EXPECT_TRUE(store.Top(Board(Period::week), kMonday).empty());
    EXPECT_TRUE(store.Top(Board(Period::day), kMonday).empty());
    EXPECT_FALSE(store.PlaceOf(Board(Period::week), "ann", kMonday));
    store.Add(RunOf("bo", 0, 100), kMonday + 60);
    const auto week = store.Top(Board(Period::week), kMonday + 3600);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].name, "bo") << "last week's far run is not this week's";
}

TEST(RunStoreTest, AroundAPlayerAreTheTenNearestPlaces) {
    testing_support::TempDir tmp;
    RunStore store(tmp / "runs.db");
    for (int i = 0; i < 30; ++i) store.Add(RunOf("p" + std::to_string(i), 0, 1000 - i), kMonday);
    const auto place = store.PlaceOf(Board(Period::all), "p20", kMonday);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->entry.rank, 21);
    const auto near = store.Around(Board(Period::all), place->entry.rank, kMonday);
    ASSERT_EQ(near.size(), 10u);
    EXPECT_EQ(near.front().rank, 16);
    EXPECT_EQ(near.back().rank, 25);
    EXPECT_EQ(near[5].name, "p20");
    EXPECT_EQ(store.Around(Board(Period::all), 1, kMonday).front().rank, 1);
}

TEST(RunStoreTest, NamesAreShownBoundedAndPlain) {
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
