// A board read at a million runs: the server's run store (a real SQLite file) holding a
// million verified runs of a million players on the first stage, spread over six cars, two
// weeks and their days, then the stage's top 100 (all cars, all time), one car's top 100 and
// this week's top 100 read again and again, and a player's place in the middle of the board.
// The target: a top-100 read in under 10 ms.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunStore.h"
#include "app/ReplayRun.h"

namespace {

constexpr long long kRuns = 1'000'000;
constexpr long long kNow = 1704700000;  // a Monday, 07:46 UTC
constexpr double kTargetMs = 10;

// A million runs written straight into the store's tables in one transaction (storing them
// one by one, each committed on its own, would take the benchmark an hour).
bool Fill(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    const std::string fill =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kRuns) +
        ")"
        " INSERT INTO runs(id, fingerprint, account, name, stage, car, tuning, ending, distance,"
        " coins, steps, submitted, replay)"
        " SELECT i, 'f' || i, 'Facebook:' || i, 'Player ' || i, 0, i % 6, '[0,0,0,0,0]',"
        " 'out of fuel', (i * 7919) % 3700 + (i % 100) / 100.0, 0, 3000," +
        std::to_string(kNow) +
        " - (i % 14) * 86400, zeroblob(300) FROM n;"
        "INSERT INTO bests SELECT 0, -1, 0, 0, account, distance, id FROM runs;"
        "INSERT INTO bests SELECT 0, car, 0, 0, account, distance, id FROM runs;"
        "INSERT INTO bests SELECT 0, -1, 1, " +
        std::to_string(server::PeriodStart(server::Period::week, kNow)) +
        ", account, distance, id FROM runs WHERE submitted >= " +
        std::to_string(server::PeriodStart(server::Period::week, kNow)) +
        ";"
        "COMMIT;";
    const bool ok = sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Median and worst milliseconds of read over reads runs.
std::pair<double, double> Time(int reads, const std::function<size_t()>& read) {
    std::vector<double> ms;
    for (int i = 0; i < reads; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (read() == 0) return {-1, -1};
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main() {
    app::ScratchFolder dir;
    const std::string path = dir.path() + "/runs.db";
    { server::RunStore schema(path); }
    if (!Fill(path)) {
        std::printf("could not fill %s\n", path.c_str());
        return 1;
    }
    server::RunStore store(path);
    server::BoardQuery stage, car, week;
    car.car = 3;
    week.period = server::Period::week;
    std::printf("%lld runs of %lld players on stage 0 (%.0f MB)\n", kRuns, kRuns,
                std::filesystem::file_size(path) / 1e6);
    for (auto [name, board] : {std::pair{"all cars, all time", stage}, std::pair{"car 3", car},
                               std::pair{"this week", week}}) {
        const auto [median, worst] = Time(200, [&] { return store.Top(board, kNow).size(); });
        std::printf(
            "top 100, %-18s: median %.3f ms, worst %.3f ms: ratio %.3f to the %.0f ms "
            "target\n",
            name, median, worst, median / kTargetMs, kTargetMs);
    }
    const auto [median, worst] = Time(20, [&] {
        return store.PlaceOf(stage, "Facebook:500000", kNow).has_value() ? size_t{1} : 0;
    });
    std::printf("a player's place mid-board (rank and percentile): median %.3f ms, worst %.3f ms\n",
                median, worst);
    return 0;
}
