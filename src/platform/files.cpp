#include "platform/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/storage.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Call this straight after the step that failed, since any later system call may overwrite errno.
std::string Reason(const char* what, const std::string& path) {
    std::string reason(what);
    reason.append(" ").append(path).append(": ").append(std::strerror(errno));
    return reason;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        // A signal that arrives before any byte was written is no failure, so the same write is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        // A result of zero also ends the loop, which would otherwise spin without getting any
        // further.
        if (n <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// After the rename the folder's entry must reach the disk too; a folder that cannot be opened
// or synced (some file systems refuse) still holds a whole file, so this is best effort.
void SyncFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "save.json" has an empty parent, which stands for the current
    // folder.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool HoldsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    // Either folder is enough. The overloads with an error code make an unreadable path count as
    // absent instead of throwing.
    return std::filesystem::is_directory(dir / "data", ec) ||
           std::filesystem::is_directory(dir / "lang", ec);
}

// The folder beside the executable; where the executable is does not change during a run.
std::string FindBesideExecutable() {
    const std::filesystem::path exe = ExecutableDir();
    if (exe.empty()) return "";
    // HD_DATA_FROM_BIN is the installed data folder as seen from the installed executable.
    for (const std::filesystem::path& dir : {exe / HD_DATA_FROM_BIN, exe / "assets"}) {
        // The installed layout is tried before "assets", so it wins when both exist. Normalising
        // only tidies the text, for example "bin/../share" to "share", and does not follow
        // symbolic links.
        if (HoldsAssets(dir)) return dir.lexically_normal().string();
    }
    Log::Debug("Files: no asset folder beside " + exe.string() + "; set HILLDASH_ASSETS");
    return "";
}

// What a path that is not a regular file turned out to be, for the refusal.
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Checks the opened file itself (what a symbolic link led to, not the link), then reads it,
// one byte past the cap so a file that grew since fstat is still caught.
FileText ReadOpenedFile(int fd, size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, NotAFile(info.st_mode)};
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return {std::nullopt, tooLarge};
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t have = 0;
    while (have < text.size()) {
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, std::string("cannot be read: ") + std::strerror(errno)};
        if (n == 0) break;
        have += static_cast<size_t>(n);
        if (have == text.size() && have <= maxBytes) text.resize(std::min(have * 2, maxBytes + 1));
    }
    if (have > maxBytes) return {std::nullopt, tooLarge};
    text.resize(have);
    return {std::move(text), ""};
}

}  // namespace

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    // The text is copied because SDL's buffer must be freed. The loop below turns "/opt/game/"
    // into "/opt/game" but keeps a lone "/", which would otherwise become empty.
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string AssetsDir() {
    // The variable is read on each call and wins over the search. The search itself runs once, on
    // the first call that gets past this line, and an empty result is kept too.
    if (const char* env = std::getenv("HILLDASH_ASSETS"); env && *env) return env;
    static const std::string beside = FindBesideExecutable();
    return beside;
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
    Storage::Persist();
    return true;
}

std::string PrepareFolder(const std::string& dir, const std::string& what) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    // A missing path may set the error code as well, yet here it is the normal case that leads to
    // creating the folder, so it is let through.
    if (ec && status.type() != fs::file_type::not_found)
        return "cannot use the " + what + " " + dir + ": " + ec.message();
    if (status.type() == fs::file_type::directory) return "";
    if (status.type() != fs::file_type::not_found)
        return "the " + what + " " + dir + " is not a folder";
    // Missing parent folders are created along the way.
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the " + what + " " + dir + ": " + ec.message();
    return "";
}

FileText ReadTextFile(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK a FIFO with no writer would hold the open until one comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, std::strerror(errno), errno == ENOENT};
    FileText read = ReadOpenedFile(fd, maxBytes);
    ::close(fd);
    return read;
}

}  // namespace platform
