// Programs the game starts beside itself: on the desktop a child process that runs on while
// the frame loop goes on, asked now and then whether it has ended; the browser has none (Start
// says so). Arguments go to the program as they are, never through a shell.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// The running executable's own file, or empty when unknown.
std::string SelfExecutable();

class ChildProcess {
  public:
    /// Starts program with args (without the program itself), its output and errors
    /// discarded; none with why set when it cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::string& program,
                                               const std::vector<std::string>& args,
                                               std::string* why);
    /// Kills the program when it still runs, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// True once the program has ended; never waits.
    bool Ended();
    /// Waits until the program has ended or seconds of wall time have passed; true once ended.
    bool WaitFor(double seconds);
    /// Its exit code once ended: -1 when a signal ended it.
    int exitCode() const { return exitCode_; }
    /// Ends the program now (it then counts as ended by a signal).
    void Kill();

  private:
    explicit ChildProcess(int pid) : pid_(pid) {}
    [[maybe_unused]] int pid_ = -1;  // the browser build starts no programs
    [[maybe_unused]] bool ended_ = false;
    int exitCode_ = -1;
};

}  // namespace platform
