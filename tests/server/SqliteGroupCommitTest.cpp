// The writing connection of the SQLite store: the writes that wait together share one
// transaction, a failing one drops out alone, and a write is answered only once it is
// committed (another connection of the file sees it).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SqliteGroupCommit.h"
#include "support/TempDir.h"

namespace {

using server::SqliteConnection;
using server::SqliteGroupCommit;
using server::SqliteStatement;
using testing_support::TempDir;

sqlite3* Open(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Rows of t with key (all of them for -1) as another connection of the file sees them.
long long RowsSeenElsewhere(const std::string& path, long long key = -1) {
    SqliteConnection other(Open(path));
    SqliteStatement count(other.db(), "SELECT count(*) FROM t WHERE ?1 < 0 OR k = ?1");
    count.Bind(1, key);
    return count.Step() == SQLITE_ROW ? count.Int(0) : -1;
}

SqliteGroupCommit::Write Insert(int key) {
    return [key](SqliteConnection& c) {
        auto insert = c.Prepared("INSERT INTO t(k) VALUES(?1)");
        insert->Bind(1, static_cast<long long>(key));
        return insert->Step() == SQLITE_DONE;
    };
}

TEST(SqliteGroupCommit, WritesWaitingTogetherShareATransactionAndAFailureDropsOutAlone) {
    TempDir tmp;
    const std::string path = tmp / "store.sqlite";
    sqlite3* db = Open(path);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(k INTEGER PRIMARY KEY)", nullptr,
                 nullptr, nullptr);
    SqliteGroupCommit writer{std::make_unique<SqliteConnection>(db)};

    // The first write holds the writer until the others wait behind it: they are one batch.
    constexpr int kWaiting = 6;
    std::atomic<bool> holding{false}, release{false};
    std::thread first([&] {
        EXPECT_TRUE(writer.Commit([&](SqliteConnection& c) {
            holding = true;
            while (!release) std::this_thread::yield();
            return Insert(0)(c);
        }));
    });
    while (!holding) std::this_thread::yield();
    std::vector<std::thread> others;
    std::atomic<int> committed{0}, refused{0};
    for (int i = 1; i <= kWaiting; ++i)
        others.emplace_back([&, i] {
            // Key 3 twice: one of the two breaks the primary key.
            const int key = i == kWaiting ? 3 : i;
            const bool ok = writer.Commit(Insert(key));
            ++(ok ? committed : refused);
            if (ok) {
                EXPECT_EQ(RowsSeenElsewhere(path, key), 1) << "answered before its commit";
            }
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (writer.Waiting() < kWaiting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const int waited = writer.Waiting();
    release = true;
    first.join();
    for (auto& t : others) t.join();

    EXPECT_EQ(waited, kWaiting) << "writes waiting behind the one being committed";
    EXPECT_EQ(committed, kWaiting - 1);
    EXPECT_EQ(refused, 1) << "the second write of key 3";
    EXPECT_EQ(RowsSeenElsewhere(path), kWaiting) << "keys 0 to 5, each once";
    EXPECT_EQ(writer.Waiting(), 0);
}

}  // namespace
