/*
 * Finds the game's asset folder and gives the rest of the program careful basic file work:
 * replacing a file whole, making sure a folder exists and reading a text file up to a size limit.
 * Replacing a file goes through a temporary neighbour that is written, flushed, closed and
 * renamed, in that order. These three operations hand a failure back as text for the caller to
 * use, while a failed asset search writes a log line and gives an empty path. The only state kept
 * between calls is the result of that search.
 */
#include "platform/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/log.h"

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
    // The temporary file sits in the same folder because a rename can replace a file in one step
    // only within one file system.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Reason("cannot write", temp);
    // Flushing before the rename keeps a crash from leaving the final name on a file whose
    // contents never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        ok = false;
    }
    // The descriptor is closed in every case, but a close error is recorded only when nothing
    // failed earlier, so error names the first cause.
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
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Folders are caught here because on Linux a stream can open one and would fail only at the
    // first read, with a less helpful message.
    if (status.type() == fs::file_type::directory) return {std::nullopt, "is a folder"};
    if (ec) return {std::nullopt, ec.message()};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::strerror(errno)};
    // Read one byte past the cap, so an endless device (/dev/zero) stops at once.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end of the file sets the fail bit but not the bad bit, so a file shorter than
    // the buffer passes and is cut to the bytes actually read.
    if (in.bad()) return {std::nullopt, "cannot be read"};
    text.resize(static_cast<size_t>(in.gcount()));
    // With maxBytes 10 the buffer holds 11: a file of 10 bytes is returned whole, while a longer
    // one fills all 11 and is refused rather than cut.
    if (text.size() > maxBytes)
        return {std::nullopt, "is larger than " + std::to_string(maxBytes) + " bytes"};
    return {std::move(text), ""};
}

}  // namespace platform
