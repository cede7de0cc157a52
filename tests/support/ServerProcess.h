// Runs the real hilldash-server for a test: started on a free loopback port (it picks one and
// says which in its "listening on URL" line), stopped with SIGTERM or killed with SIGKILL. It
// trusts the game's simulated Facebook and Apple logins, as `make run` starts it, unless told
// otherwise.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class ServerProcess {
  public:
    /// Starts the server over the database file db with further arguments; url() is empty
    /// when it did not come up within a few seconds.
    explicit ServerProcess(std::string db, std::vector<std::string> extra = {},
                           bool trustSimulated = true)
        : db_(std::move(db)), extra_(std::move(extra)) {
        if (trustSimulated) extra_.insert(extra_.begin(), "--trust-simulated-providers");
        Start();
    }
    /// The process id (for a look at its memory), -1 when not running.
    pid_t pid() const { return pid_; }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The base address ("http://127.0.0.1:PORT"), empty when not running.
    const std::string& url() const { return url_; }
    /// Everything the server printed up to its listening line (or up to its failure).
    const std::string& output() const { return output_; }

    /// Starts it again over the same database (after Stop or Kill).
    void Start() {
        output_.clear();
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<std::string> args = {HD_SERVER_BINARY, "--port", "0", "--db", db_};
            args.insert(args.end(), extra_.begin(), extra_.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
        ReadListeningLine();
    }
    /// SIGTERM and wait; the exit code (-1 when it did not exit normally).
    int Stop() { return End(SIGTERM); }
    /// SIGKILL and wait.
    void Kill() { End(SIGKILL); }

  private:
    void ReadListeningLine() {
        const std::string marker = "listening on ";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[512];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return;
            output_.append(buf, static_cast<size_t>(n));
            const size_t at = output_.find(marker);
            const size_t end = at == std::string::npos ? at : output_.find('\n', at);
            if (end != std::string::npos) {
                url_ = output_.substr(at + marker.size(), end - at - marker.size());
                return;
            }
        }
    }

    int End(int signal) {
        url_.clear();
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        close(out_);
        out_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string db_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string url_;
    std::string output_;
};

}  // namespace testing_support
