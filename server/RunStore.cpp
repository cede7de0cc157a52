/*
 * Holds the arithmetic both back ends can share, free of SQL: which boards a run belongs to, how a
 * new best changes the bucket counts, and how counts and rows become ranks. On storing, BoardsOf
 * names the boards, MoveInCounts collects the changes and Netted reduces them; on reading, KeyOf
 * names the board, and PlaceFrom, AroundCountsOf and Joined shape the result.
 */
#include "RunStore.h"

#include <algorithm>
#include <cmath>

#include "PostgresRunStore.h"
#include "RecordStore.h"
#include "SqliteRunStore.h"

namespace server {

namespace {
constexpr long long kDay = 24 * 3600;
constexpr int kAllCars = -1;
constexpr long long kMetresPerHundred = 100;
}  // namespace

std::unique_ptr<RunStore> OpenRunStore(const std::string& db, int connections) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresRunStore>(db, connections);
    return std::make_unique<SqliteRunStore>(db);
}

long long PeriodStart(Period period, long long now) {
    // The double remainder rounds down for times before 1970 too, where % alone would be negative.
    const long long midnight = now - ((now % kDay) + kDay) % kDay;
    switch (period) {
        case Period::all:
            return 0;
        case Period::day:
            return midnight;
        case Period::week: {
            // 1 January 1970 was a Thursday: day 0 is three days after a Monday.
            const long long day = midnight / kDay;
            // Day 4, Monday 5 January 1970, gives (4 + 3) % 7 = 0 and stays; day 6 gives 2 and
            // goes back to day 4.
            return (day - ((day + 3) % 7 + 7) % 7) * kDay;
        }
    }
    return 0;
}

BoardKey KeyOf(const BoardQuery& board, long long now) {
    return {board.stage, board.car.value_or(kAllCars), static_cast<int>(board.period),
            PeriodStart(board.period, now)};
}

std::array<BoardKey, 6> BoardsOf(const VerifiedRun& run, long long now) {
    std::array<BoardKey, 6> boards;
    size_t i = 0;
    for (int car : {kAllCars, run.car})
        for (Period period : {Period::all, Period::week, Period::day})
            boards[i++] = {run.stage, car, static_cast<int>(period), PeriodStart(period, now)};
    return boards;
}

DistanceBuckets BucketsOf(double distance) {
    const auto metre = static_cast<long long>(std::floor(distance));
    // Division rounds toward zero, so a negative remainder takes one more off: metre -50 falls in
    // hundred -1. For 1234.5 the result is hundred 12, metre 1234.
    const long long hundred = metre / kMetresPerHundred - (metre % kMetresPerHundred < 0 ? 1 : 0);
    return {hundred, metre};
}

void MoveInCounts(std::vector<CountChange>& changes, const BoardKey& board,
                  std::optional<double> before, double after) {
    // A best going from 1210 to 1234 takes one player from metre 1210 and hundred 12, and adds one
    // to metre 1234 and hundred 12.
    const auto add = [&](double distance, long long players) {
        const DistanceBuckets b = BucketsOf(distance);
        changes.push_back({board, 0, b.metre, players});
        changes.push_back({board, 1, b.hundred, players});
    };
    if (before) add(*before, -1);
    add(after, 1);
}

std::vector<CountChange> Netted(std::vector<CountChange> changes) {
    // Sorting puts equal buckets side by side, so comparing with the last entry is enough to sum
    // them.
    std::sort(changes.begin(), changes.end());
    std::vector<CountChange> netted;
    for (const CountChange& c : changes) {
        if (!netted.empty() && netted.back().board == c.board && netted.back().level == c.level &&
            netted.back().bucket == c.bucket)
            netted.back().players += c.players;
        else
            netted.push_back(c);
    }
    // A best that stays in its hundred sums to -1 + 1 = 0 there, and that row need not be touched.
    std::erase_if(netted, [](const CountChange& c) { return c.players == 0; });
    return netted;
}

PlayerPlace PlaceFrom(const BoardEntry& best, const PlaceCounts& counts) {
    PlayerPlace place;
    place.entry = best;
    place.entry.rank = counts.ahead + 1;
    // With 3 of 20 players ahead the rank is 4 and the percentile 100 * 17 / 20 = 85; an empty
    // board gives 0 instead of dividing by zero.
    place.percentile = counts.players > 0
                           ? 100.0 * static_cast<double>(counts.players - counts.ahead) /
                                 static_cast<double>(counts.players)
                           : 0;
    return place;
}

AroundCounts AroundCountsOf(long long rank) {
    // Rank 3 has 2 ahead, leaving 8 from the player on; rank 50 gets 5 and 5.
    const long long ahead = std::min<long long>(RunStore::kAround / 2, std::max(0LL, rank - 1));
    return {ahead, RunStore::kAround - ahead};
}

BoardRead Joined(BoardRead ahead, BoardRead from, long long rank) {
    BoardRead joined;
    joined.unavailable = ahead.unavailable || from.unavailable;
    if (joined.unavailable) return joined;
    joined.entries.assign(ahead.entries.rbegin(), ahead.entries.rend());
    joined.entries.insert(joined.entries.end(), from.entries.begin(), from.entries.end());
    // Counts back by the entries really read, not those asked for: rank 4 with 3 ahead starts at
    // 1.
    const long long first = rank - static_cast<long long>(ahead.entries.size());
    for (size_t i = 0; i < joined.entries.size(); ++i)
        joined.entries[i].rank = first + static_cast<long long>(i);
    return joined;
}

}  // namespace server
