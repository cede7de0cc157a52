// The game's page served by the game server itself (hilldash-server --static DIR), so the page
// and the endpoints share one origin and need no CORS. GET and HEAD of a path under DIR answer
// the file with its content type (application/wasm for the game's code, so the browser may
// compile it as it arrives); "/" and a folder answer its index.html. Only files under DIR are
// ever read: a path with a ".." part, a backslash or a NUL is refused (400), and a path that
// leads out of DIR through a symbolic link, or to anything but a regular file, is not found
// (404). The endpoints keep their paths: the files are asked only for what no endpoint is.
#pragma once

#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class StaticFiles {
  public:
    /// Serves the files under root, a folder (see Open).
    explicit StaticFiles(std::string root) : root_(std::move(root)) {}

    /// The files of folder dir, or why they cannot be served (not a folder, unreadable).
    static std::optional<StaticFiles> Open(const std::string& dir, std::string& why);
    /// Registers the file answers (after every endpoint: they answer only what is left).
    void Attach(httplib::Server& http) const;

    /// The content type of a file by its name's extension ("application/octet-stream" for
    /// one not known).
    static std::string ContentTypeOf(const std::string& path);
    /// The file under the root that the request's path names, or none: why (a status and a
    /// message) is set instead.
    std::optional<std::string> Resolve(const std::string& path, int& status,
                                       std::string& why) const;

  private:
    void Answer(const httplib::Request& req, httplib::Response& res) const;

    std::string root_;  // canonical, no trailing slash
};

}  // namespace server
