// A disk that fills up, for a test's child process (see RunInChild in HostileFiles.h). Where
// the machine allows it (root), the folder gets a small tmpfs of its own, mounted in the
// child's own mount namespace so nothing outside ever sees it; LeaveRoom then fills it up to
// the room asked for. Elsewhere the child's files may grow only that much past their size
// (RLIMIT_FSIZE): writes beyond fail just the same, short or with an error.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class FullDisk {
  public:
    /// Puts dir (an empty folder) on a disk of its own of diskBytes, when it can.
    explicit FullDisk(std::string dir, size_t diskBytes = 1 << 20) : dir_(std::move(dir)) {
        const std::string size = "size=" + std::to_string(diskBytes);
        onTmpfs_ = ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }

    /// True when dir lies on its own small tmpfs (else file sizes are capped).
    bool onTmpfs() const { return onTmpfs_; }

    /// From now on the files in dir have only bytes of room left.
    void LeaveRoom(size_t bytes) {
        if (onTmpfs_) return FillUpTo(bytes);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails instead of ending us
        std::error_code ec;
        uintmax_t largest = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
            if (entry.is_regular_file(ec)) largest = std::max(largest, entry.file_size(ec));
        const rlim_t cap = static_cast<rlim_t>(largest + bytes);
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    /// Gives the room back (the filler goes; file sizes are no longer capped).
    void MakeRoom() {
        std::error_code ec;
        std::filesystem::remove(Filler(), ec);
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }

  private:
    std::string Filler() const { return dir_ + "/filler"; }

    void FillUpTo(size_t room) {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'x');
        off_t written = 0;
        for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) written += n;
        [[maybe_unused]] const int ignored =
            ::ftruncate(fd, std::max<off_t>(0, written - static_cast<off_t>(room)));
        ::close(fd);
    }

    std::string dir_;
    bool onTmpfs_ = false;
};

}  // namespace testing_support
