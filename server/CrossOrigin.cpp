/*
 * Lets web pages of one configured origin call the server from a browser. Normalize turns a
 * configured origin into the form browsers send, since Preflight compares the Origin header with
 * origin_ character by character. Attach puts the allowed origin on the server's answers and
 * routes OPTIONS requests to Preflight, which grants or refuses what the browser asks for.
 */
#include "CrossOrigin.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "GameServer.h"

namespace server {

namespace {

// Methods and request headers the game's requests use.
constexpr const char* kAllowedMethods = "GET, POST";
// Keep in step with the lower-case set in AsksOnlyAllowedHeaders, which decides what is granted.
constexpr const char* kAllowedHeaders = "Authorization, Content-Type";
// Seconds a browser may keep a preflight's answer.
constexpr const char* kPreflightSeconds = "600";

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// True when every header a preflight asks for is one the game sends.
bool AsksOnlyAllowedHeaders(const std::string& requested) {
    static const std::set<std::string> allowed{"authorization", "content-type"};
    std::stringstream list(requested);
    for (std::string name; std::getline(list, name, ',');) {
        name = Lower(Trim(name));
        // Empty names are skipped, so a preflight that asks for no headers passes.
        if (!name.empty() && !allowed.contains(name)) return false;
    }
    return true;
}

bool IsHostText(const std::string& host) {
    if (host.empty()) return false;
    // A bracketed IPv6 address: the first character outside the hex digits, colons and dots must
    // be the closing bracket at the very end. In "[::1]" that is index 4 of 5 characters.
    if (host.front() == '[')
        return host.back() == ']' &&
               host.find_first_not_of("0123456789abcdef:.", 1) == host.size() - 1;
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

}  // namespace

// Returns the origin in lower case without a final slash, so "Host:8080/" after the scheme becomes
// "host:8080". On refusal it sets why and returns nullopt.
std::optional<std::string> CrossOrigin::Normalize(const std::string& origin, std::string& why) {
    const std::string text = Lower(origin);
    const size_t colon = text.find("://");
    const std::string scheme = colon == std::string::npos ? "" : text.substr(0, colon);
    if (scheme != "http" && scheme != "https") {
        why = "an origin is http:// or https:// and a host";
        return std::nullopt;
    }
    std::string authority = text.substr(colon + 3);
    if (!authority.empty() && authority.back() == '/') authority.pop_back();
    std::string host = authority;
    std::string port;
    const size_t portAt = authority.rfind(':');
    // A colon with a "]" after it belongs to an IPv6 address: "[::1]" has no port, while
    // "[::1]:8080" has port 8080.
    if (portAt != std::string::npos && authority.find(']', portAt) == std::string::npos) {
        host = authority.substr(0, portAt);
        port = authority.substr(portAt + 1);
    }
    // The length and digit tests come first so that std::stoi can neither throw nor overflow;
    // 65536 passes them and is refused by the range.
    const bool portOk =
        port.empty() || (port.size() <= 5 && std::all_of(port.begin(), port.end(), ::isdigit) &&
                         std::stoi(port) > 0 && std::stoi(port) <= 65535);
    if (!IsHostText(host) || !portOk) {
        why = "an origin is a scheme, a host and a port only (no path, user, query or '*')";
        return std::nullopt;
    }
    return scheme + "://" + authority;
}

void CrossOrigin::Attach(httplib::Server& http) const {
    // The one origin allowed, on every answer (refusals too, so the page can read why).
    http.set_default_headers({{"Access-Control-Allow-Origin", origin_}});
    // The handler keeps this object's address, so the object must outlive the server's use of it.
    http.Options(
        ".*", [this](const httplib::Request& req, httplib::Response& res) { Preflight(req, res); });
}

void CrossOrigin::Preflight(const httplib::Request& req, httplib::Response& res) const {
    const std::string method = req.get_header_value("Access-Control-Request-Method");
    // Origin, method and headers must all fit; a missing Origin or method header reads as empty
    // text, and an empty method is refused.
    const bool allowed =
        req.get_header_value("Origin") == origin_ && (method == "GET" || method == "POST") &&
        AsksOnlyAllowedHeaders(req.get_header_value("Access-Control-Request-Headers"));
    if (!allowed) {
        SendRefusal(res, 403, "this origin, method or header is not allowed");
        return;
    }
    // A 204 has no body; the allowed origin itself comes from the default headers set in Attach.
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", kAllowedMethods);
    res.set_header("Access-Control-Allow-Headers", kAllowedHeaders);
    res.set_header("Access-Control-Max-Age", kPreflightSeconds);
}

}  // namespace server
