// The stored settings survive the game being killed at any moment: a child process writes
// settings as fast as it can and reports each write once it is committed; it is killed with
// SIGKILL at a random moment, and every reopen must pass the full integrity check and hold
// every value that was reported committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/settings.h"
#include "support/TempDir.h"

namespace {

using platform::Settings;

// Writes counter = from, from + 1, ... (with a text and a float of the same number) and puts
// each number on the pipe after its last write returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int from, int pipeOut) {
    platform::Log::SetSink([](const std::string&) {});
    Settings s(path);
    if (s.health() != Settings::Health::Healthy) _exit(3);
    for (int n = from;; ++n) {
        s.SetString("last-text", "write " + std::to_string(n));
        s.SetFloat("last-float", static_cast<float>(n) + 0.5f);
        s.SetInt("counter", n);
        if (write(pipeOut, &n, sizeof n) != sizeof n) _exit(4);
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    std::string verdict = sqlite3_step(stmt) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                              : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

// The next number the child reports, or -1 once it is gone.
int NextReported(int pipeIn) {
    int n = -1;
    return read(pipeIn, &n, sizeof n) == sizeof n ? n : -1;
}

// The last number the child reported before it died, or since.
int LastReported(int pipeIn, int since) {
    int last = since;
    for (int n; (n = NextReported(pipeIn)) >= 0;) last = n;
    return last;
}

TEST(DurabilityTest, KillsAtRandomMomentsLoseNoCommittedValueAndNeverDamageTheStore) {
    testing_support::TempDir dir;
    const std::string path = dir / "settings.sqlite";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicros(0, 30000);
    constexpr int kKills = 60;
    int committed = -1;  // the highest number known to be committed
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, committed + 1, fds[1]);
        }
        close(fds[1]);
        // Killed while it writes: once its first write is in, at a random moment after.
        const int first = NextReported(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int reported = LastReported(fds[0], first);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;
        ASSERT_GE(first, 0) << "the child wrote nothing";

        ASSERT_EQ(IntegrityCheck(path), "ok");
        Settings s(path);  // closed again before the next child opens the store
        ASSERT_EQ(s.health(), Settings::Health::Healthy) << s.message();
        const int stored = s.GetInt("counter", -1);
        ASSERT_GE(stored, std::max(reported, committed)) << "a committed write was lost";
        // The writes of one number go in order, so the text and the float are at least as new.
        if (stored >= 0) {
            EXPECT_GE(std::stoi(s.GetString("last-text", "write -1").substr(6)), stored);
            EXPECT_GE(static_cast<int>(s.GetFloat("last-float")), stored);
        }
        committed = stored;
    }
}

}  // namespace
