/*
 * Answers GET requests with files from one folder. Open fixes the folder's canonical path, Attach
 * registers a catch-all handler, and each request then goes through Answer, which has Resolve turn
 * the path into a real file or a refusal. The body is sent in pieces after Answer has returned, so
 * a large file is never held whole in memory.
 */
#include "StaticFiles.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include "GameServer.h"

namespace server {

namespace fs = std::filesystem;

namespace {

// Bytes read from a file per piece of its answer.
constexpr size_t kPieceBytes = 64 * 1024;

// Keys are matched exactly, dot and case included, so ".PNG" is not found and gets the default
// type.
const std::map<std::string, std::string>& ContentTypes() {
    static const std::map<std::string, std::string> types{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".xml", "application/xml"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".woff2", "font/woff2"},
    };
    return types;
}

// True when the path holds a part that could step out of the folder or that file systems
// read in different ways.
bool IsUnsafePath(const std::string& path) {
    if (path.empty() || path.front() != '/') return true;
    // A NUL would cut the name short in system calls, and a backslash separates folders on some
    // systems.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return true;
    // Compares whole parts between slashes: "/a/../b" is refused at its third part, while "/a..b"
    // passes. At the last part find gives npos, which min turns into the path's end.
    for (size_t at = 0; at <= path.size();) {
        const size_t end = std::min(path.find('/', at), path.size());
        if (path.compare(at, end - at, "..") == 0 && end - at == 2) return true;
        at = end + 1;
    }
    return false;
}

// Compares text only, so both paths must be canonical. The slash test keeps a root "/srv/www" from
// matching "/srv/www2/x".
bool IsInside(const fs::path& file, const fs::path& root) {
    const std::string f = file.string();
    const std::string r = root.string();
    return f.size() > r.size() && f.compare(0, r.size(), r) == 0 && f[r.size()] == '/';
}

}  // namespace

std::optional<StaticFiles> StaticFiles::Open(const std::string& dir, std::string& why) {
    std::error_code ec;
    const fs::path root = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(root, ec)) {
        // The system's message is added only when there is one; an existing path that is a plain
        // file has none.
        why = "--static " + dir + " is not a folder" + (ec ? " (" + ec.message() + ")" : "");
        return std::nullopt;
    }
    return StaticFiles(root.string());
}

std::string StaticFiles::ContentTypeOf(const std::string& path) {
    const auto it = ContentTypes().find(fs::path(path).extension().string());
    return it == ContentTypes().end() ? "application/octet-stream" : it->second;
}

// The 404 and its message are set before the lookup and stay set on success, so callers must go by
// the returned value, not by status.
std::optional<std::string> StaticFiles::Resolve(const std::string& path, int& status,
                                                std::string& why) const {
    if (IsUnsafePath(path)) {
        status = 400;
        why = "the path may not hold '..', a backslash or a NUL";
        return std::nullopt;
    }
    status = 404;
    why = "no such file";
    std::error_code ec;
    // The leading slash is dropped because joining an absolute path would replace the root.
    fs::path file = fs::path(root_) / path.substr(1);
    if (path.back() == '/' || fs::is_directory(file, ec)) file /= "index.html";
    // Symbolic links are followed, but where they lead must still be under the folder.
    const fs::path real = fs::canonical(file, ec);
    if (ec || !IsInside(real, root_) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real.string();
}

void StaticFiles::Attach(httplib::Server& http) const {
    // The handler keeps a pointer to this object, which must therefore stay in place for as long
    // as the server runs.
    http.Get(".*",
             [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
}

void StaticFiles::Answer(const httplib::Request& req, httplib::Response& res) const {
    int status = 404;
    std::string why;
    const std::optional<std::string> file = Resolve(req.path, status, why);
    if (!file) return SendRefusal(res, status, why);
    // The provider below outlives this call and must be copyable, which a stream is not, so the
    // stream is shared.
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    if (!*in || ec) return SendRefusal(res, 404, "no such file");
    // A new build of the page must reach the browser (its service worker keeps the copy it
    // runs offline).
    res.set_header("Cache-Control", "no-cache");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content_provider(static_cast<size_t>(size), ContentTypeOf(*file),
                             [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // The library calls again with a later offset until all is sent:
                                 // a 150000-byte file goes out as 65536, 65536 and 18928 bytes.
                                 std::string piece(std::min(length, kPieceBytes), '\0');
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 in->read(piece.data(), static_cast<std::streamsize>(piece.size()));
                                 const auto got = static_cast<size_t>(in->gcount());
                                 // Nothing read, as when the file has shrunk since its size was
                                 // taken, ends the answer instead of asking forever.
                                 if (got == 0) return false;
                                 return sink.write(piece.data(), got);
                             });
}

}  // namespace server
