// SIGTERM and SIGINT end a headless run cleanly: the real binary, in a race, gets the signal
// and ends as at a quit, with its state file written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::ReadText;
using testing_support::TempDir;

// Starts the game with its output going to the file log.
pid_t StartGame(const std::vector<std::string>& args, const std::string& log) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!freopen(log.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(HD_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(HD_BINARY, argv.data());
    _exit(127);
}

// Waits up to seconds for text to show in the file; false when it never does.
bool WaitFor(const std::string& file, const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadText(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The exit status of pid, or -1 when it is still running after seconds (it is then killed).
int WaitForExit(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(StopSignalTest, ASignalEndsAHeadlessRaceWithItsStateWritten) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        TempDir dir;
        const std::string log = dir / "out.log", state = dir / "state.json", data = dir / "d";
        // No end is given: only the signal stops it.
        const pid_t game = StartGame({"--headless", "--fps", "30", "--scene", "Level0",
                                      "--data-dir", data, "--state-out", state},
                                     log);
        ASSERT_GT(game, 0);
        ASSERT_TRUE(WaitFor(log, "LogScreen: Start-Stage-0-LevelTarget-1", 30)) << ReadText(log);
        ASSERT_EQ(kill(game, signal), 0);
        const int status = WaitForExit(game, 30);
        ASSERT_NE(status, -1) << name << ": still running";
        ASSERT_TRUE(WIFEXITED(status)) << name << ": killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << name << ": " << ReadText(log);
        EXPECT_NE(ReadText(log).find("App: " + name + ", ending the run"), std::string::npos)
            << ReadText(log);
        const auto json = nlohmann::json::parse(ReadText(state), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << name << ": " << ReadText(state);
        EXPECT_EQ(json["scene"], "Level0") << name;
    }
}

}  // namespace
