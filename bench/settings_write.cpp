// A stored-setting write through our settings store against a raw SQLite write of the same
// row with the same journal settings, in the same process and the same folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/settings.h"
#include "support/Summary.h"

namespace {

std::string Folder() {
    auto dir = std::filesystem::temp_directory_path() / "hilldash-bench-settings";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_SettingsSetInt(benchmark::State& state) {
    const std::string path = Folder() + "/ours.sqlite";
    // The library may call this function several times while it settles on an iteration count, so
    // the last call's database goes first.
    std::filesystem::remove(path);
    platform::Settings settings(path);
    int i = 0;
    for (auto _ : state) settings.SetInt("ORV_COIN", ++i);
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteWrite(benchmark::State& state) {
    const std::string path = Folder() + "/raw.sqlite";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Exclusive locking is set before WAL so that SQLite keeps the WAL index in its own memory,
    // not in a shared file.
    sqlite3_exec(
        db,
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once, outside the timed loop, so parsing is not measured. The first step inserts
    // the row; later ones take the ON CONFLICT branch.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, &stmt, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "ORV_COIN", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, 0);
        sqlite3_bind_int(stmt, 3, ++i);
        // No transaction is open, so each step commits by itself and the commit is timed too.
        sqlite3_step(stmt);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(stmt);
    }
    // An unfinalized statement would make sqlite3_close return SQLITE_BUSY and keep the database
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithSummary(argc, argv, [](const bench::Times& times) {
        const double ours = times("SettingsSetInt"), raw = times("RawSqlite");
        // A benchmark left out by a filter reads as 0, which must not become a divisor.
        if (ours > 0 && raw > 0)
            std::printf("\nstored-setting write / raw SQLite write: %.2fx (target at most 1.5x)\n",
                        ours / raw);
    });
}
