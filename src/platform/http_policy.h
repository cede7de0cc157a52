// The rules every HTTP client of the game keeps, whichever network stack carries its requests
// (libcurl on the desktop, the browser's fetch in the page): what an address must look like,
// which addresses may be asked at all (http and https only; plain http only to this machine),
// and the texts of the refusals. Both clients check a request here before it goes anywhere,
// so the desktop and the browser refuse the same addresses with the same words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

/// The parts of an absolute http(s)-like address the rules look at.
struct HttpAddress {
    std::string scheme;  ///< lower case ("https")
    std::string host;    ///< lower case; an IPv6 address keeps its brackets ("[::1]")
};

/// The scheme and host of url; none when url is not a well-formed absolute address (no
/// scheme, no host, a port that is not a number, blanks, control characters or backslashes,
/// which network stacks read in different ways).
std::optional<HttpAddress> ParseHttpAddress(const std::string& url);

/// True for localhost, [::1] and 127.x.y.z written as four decimal numbers.
bool IsLoopbackHost(const std::string& host);

/// Why a request to url may not be sent, or "" when it may.
std::string HttpPolicyRefusal(const std::string& url);

/// The refusal of an unsent request while the device reports no network.
inline constexpr const char* kNoNetworkRefusal = "no network is reachable";

/// The error of an answer whose body is larger than maxBytes.
std::string BodyTooLargeError(std::size_t maxBytes);

}  // namespace platform
