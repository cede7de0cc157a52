#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

std::string Reason(const char* what, const std::string& path) {
    std::string reason(what);
    reason.append(" ").append(path).append(": ").append(std::strerror(errno));
    return reason;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// After the rename the folder's entry must reach the disk too; a folder that cannot be opened
// or synced (some file systems refuse) still holds a whole file, so this is best effort.
void SyncFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AssetsDir() {
    if (const char* env = std::getenv("HILLDASH_ASSETS"); env && *env) return env;
    return HD_ASSETS_DIR;
}

bool ReplaceFile(const std::string& path, std::string_view contents, std::string& error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Reason("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temp);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot rename the new file to", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

}  // namespace platform
