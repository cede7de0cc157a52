// The game server answering pages of one other origin (hilldash-server --allow-origin ORIGIN):
// the game in a browser, served from ORIGIN, may call the endpoints. Every answer names ORIGIN
// as the one origin allowed to read it (a page of any other origin is refused its answers by
// the browser); a preflight from ORIGIN asking for GET or POST with the game's headers is
// answered 204 with the methods and headers allowed, and any other preflight is refused (403).
// No credentials (cookies) are allowed: the game carries its bearer token in a header.
#pragma once

#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class CrossOrigin {
  public:
    /// Answers for origin ("https://game.example" or "http://127.0.0.1:8080").
    explicit CrossOrigin(std::string origin) : origin_(std::move(origin)) {}

    /// Registers the preflight answer and the header every answer carries (before the
    /// server's other handlers: every route gets the header).
    void Attach(httplib::Server& http) const;
    /// The origin allowed.
    const std::string& origin() const { return origin_; }

    /// ORIGIN in its one accepted form (lower-case scheme and host, no trailing slash), or why
    /// it is not an origin a page can have: http or https, a host, an optional port, no path,
    /// user name, query or wildcard.
    static std::optional<std::string> Normalize(const std::string& origin, std::string& why);

  private:
    void Preflight(const httplib::Request& req, httplib::Response& res) const;

    std::string origin_;
};

}  // namespace server
