// Things that sit where a reader expects its file: a FIFO nobody writes to, a folder, a link to
// /dev/zero, a link to a FIFO, a sparse file far larger than any file of ours. A reader is run
// in a child process with a deadline, so one that blocks or throws fails the test instead of
// hanging or ending the test program.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

enum class HostileKind { Fifo, Folder, DevZeroLink, FifoLink, Oversized };

/// One hostile kind and the name tests print for it.
struct HostileCase {
    HostileKind kind;
    const char* name;
};

/// Every hostile kind.
inline const std::vector<HostileCase>& HostileCases() {
    static const std::vector<HostileCase> cases{{HostileKind::Fifo, "a FIFO"},
                                                {HostileKind::Folder, "a folder"},
                                                {HostileKind::DevZeroLink, "a link to /dev/zero"},
                                                {HostileKind::FifoLink, "a link to a FIFO"},
                                                {HostileKind::Oversized, "a 200 MB file"}};
    return cases;
}

/// Puts a thing of the given kind at path (its folder must exist; anything there is removed).
inline void MakeHostile(const std::string& path, HostileKind kind) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
        case HostileKind::Fifo:
            ::mkfifo(path.c_str(), 0600);
            break;
        case HostileKind::Folder:
            std::filesystem::create_directory(path);
            break;
        case HostileKind::DevZeroLink:
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case HostileKind::FifoLink:
            ::mkfifo((path + ".fifo").c_str(), 0600);
            std::filesystem::create_symlink(path + ".fifo", path);
            break;
        case HostileKind::Oversized: {
            // Sparse: 200 MB long, no room taken on the disk.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
            if (fd >= 0) {
                [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t{200} << 20);
                ::close(fd);
            }
            break;
        }
    }
}

/// Megabytes of memory this process has held at its peak.
inline long PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

/// How a reader run in a child ended.
enum class ChildEnd { Returned, Failed, Blocked, Crashed };

/// Runs body in a child process that may take at most seconds; body returns whether what it
/// saw was right. Blocked: still running at the deadline; Crashed: a signal or a throw ended it.
inline ChildEnd RunInChild(const std::function<bool()>& body, unsigned seconds = 5) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? ChildEnd::Blocked : ChildEnd::Crashed;
    if (WEXITSTATUS(status) == 3) return ChildEnd::Crashed;
    return WEXITSTATUS(status) == 0 ? ChildEnd::Returned : ChildEnd::Failed;
}

/// The name tests print for an end.
inline const char* NameOf(ChildEnd end) {
    switch (end) {
        case ChildEnd::Returned:
            return "returned as expected";
        case ChildEnd::Failed:
            return "returned something wrong";
        case ChildEnd::Blocked:
            return "blocked";
        case ChildEnd::Crashed:
            return "crashed or threw";
    }
    return "?";
}

}  // namespace testing_support
