// The address rules of every HTTP client (see http_policy.h), and the part of sending that
// both clients share: the checks a request passes before it is handed to the network.
#include "platform/http_policy.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/http.h"

namespace platform {

namespace {

// The lambda takes unsigned char because tolower is undefined for a negative char.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A letter first, then letters, digits, "+", "-" or ".". The emptiness test must come first, since
// front() of an empty view is undefined.
bool IsSchemeText(std::string_view scheme) {
    return !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
           std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '+' || c == '-' || c == '.';
           });
}

// Blanks, control characters and backslashes: libcurl and the browser disagree on what they
// mean inside an address (a browser reads "\" as "/"), so an address holding one is refused.
bool HasAmbiguousCharacters(std::string_view url) {
    return std::any_of(url.begin(), url.end(),
                       [](unsigned char c) { return c <= 0x20 || c == 0x7F || c == '\\'; });
}

// An empty port passes, so "host:" counts as a host without one. The limit of five digits keeps
// stoi within int: "99999" converts and is then refused for being above 65535.
bool IsPort(std::string_view port) {
    if (port.empty()) return true;
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    return std::stoi(std::string(port)) <= 65535;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(const std::string& url) {
    if (HasAmbiguousCharacters(url)) return std::nullopt;
    const size_t colon = url.find("://");
    if (colon == std::string::npos || !IsSchemeText(std::string_view(url).substr(0, colon)))
        return std::nullopt;
    std::string_view authority = std::string_view(url).substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // What comes before the last "@" is a user name (and password), not the host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // The colons inside brackets belong to the IPv6 address, so the port is looked for only behind
    // "]": "[::1]:8080" gives host "[::1]" and port "8080".
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else if (const size_t portAt = authority.find(':'); portAt != std::string_view::npos) {
        host = authority.substr(0, portAt);
        port = authority.substr(portAt + 1);
    }
    // The host ends at the first colon, so "a:1:2" leaves the port "1:2", which fails here for not
    // being all digits.
    if (host.empty() || !IsPort(port)) return std::nullopt;
    return HttpAddress{Lower(url.substr(0, colon)), Lower(host)};
}

bool IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]") return true;
    // value is -1 while a part has no digit yet, which tells an empty part from a zero: "127..0.1"
    // is refused at its second dot.
    int parts = 0, value = -1;
    // The added dot closes the last number, so it passes the same checks as the others.
    for (char c : h + ".") {
        if (c == '.') {
            if (value < 0 || (parts == 0 && value != 127)) return false;
            ++parts;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // Checked after each digit, so a long run of digits is refused before value can
            // overflow.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    // Short forms do not count: "127.1" ends with two parts.
    return parts == 4;
}

std::string HttpPolicyRefusal(const std::string& url) {
    const std::optional<HttpAddress> address = ParseHttpAddress(url);
    if (!address) return "not a valid address: " + url;
    if (address->scheme == "https") return "";
    if (address->scheme == "http") {
        if (IsLoopbackHost(address->host)) return "";
        return "plain http is refused to a host that is not this machine (" + address->host + ")";
    }
    return "unsupported scheme " + address->scheme;
}

std::string BodyTooLargeError(std::size_t maxBytes) {
    return "the answer's body is larger than " + std::to_string(maxBytes) + " bytes";
}

bool IsLoopbackHttp(const std::string& url) {
    const std::optional<HttpAddress> address = ParseHttpAddress(url);
    return address && address->scheme == "http" && IsLoopbackHost(address->host);
}

// The network is asked about first, so without one even a malformed address gets the no-network
// text.
std::string HttpClient::RefusalOf(const HttpRequest& request) const {
    if (!reachable_) return kNoNetworkRefusal;
    return HttpPolicyRefusal(request.url);
}

}  // namespace platform
