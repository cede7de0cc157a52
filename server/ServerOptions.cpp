/*
 * Turns the command line into a ServerOptions value or an error text. ParseServerOptions takes the
 * arguments from left to right, IsValued recognizes a name and TakeValue checks and stores its
 * value. Rules that involve several options wait for CheckCombination after the loop, so the order
 * of the options does not matter to them.
 */
#include "ServerOptions.h"

#include <arpa/inet.h>

#include <charconv>

namespace server {

namespace {

std::optional<long> ParseNumber(const std::string& text, long low, long high) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "80x" is refused although 80 was read. An empty text, a
    // leading '+' and an overflowing number are refused as well.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Stores the value of option name into out; false when it is not acceptable.
bool TakeValue(const std::string& name, const std::string& value, ServerOptions& o) {
    if (name == "--port") {
        auto port = ParseNumber(value, 0, 65535);
        if (port) o.port = static_cast<int>(*port);
        return port.has_value();
    }
    if (name == "--token-seconds") {
        // The upper limit is ten years of 365 days, 315360000 seconds.
        auto seconds = ParseNumber(value, 1, 10L * 365 * 24 * 3600);
        if (seconds) o.tokenSeconds = *seconds;
        return seconds.has_value();
    }
    // The two numeric options have returned by now, so this covers the file and address options.
    if (value.empty()) return false;
    if (name == "--db") o.db = value;
    if (name == "--host") o.host = value;
    if (name == "--tls-cert") o.tlsCert = value;
    if (name == "--tls-key") o.tlsKey = value;
    return true;
}

// This list and the branches of TakeValue must name the same options. A name added only here would
// be accepted and its value silently dropped.
bool IsValued(const std::string& name) {
    for (const char* known :
         {"--port", "--db", "--host", "--tls-cert", "--tls-key", "--token-seconds"})
        if (name == known) return true;
    return false;
}

std::string CheckCombination(const ServerOptions& o) {
    if (o.db.empty()) return "option '--db FILE' is required";
    if (o.tlsCert.empty() != o.tlsKey.empty())
        return "options '--tls-cert' and '--tls-key' go together";
    // The certificate and key are known to be both set or both empty here, so testing one of them
    // is enough to tell that TLS is off.
    if (o.tlsCert.empty() && !IsLoopbackAddress(o.host))
        return "plain HTTP is served only on a loopback address; give --tls-cert and --tls-key "
               "to listen on " +
               o.host;
    return "";
}

}  // namespace

std::string ServerUsage() {
    return "usage: hilldash-server --port N --db FILE [options]\n"
           "  --port N            port to listen on (default 8787; 0 picks a free one)\n"
           "  --db FILE           SQLite file of the player records (created when missing)\n"
           "  --host ADDR         address to listen on (default 127.0.0.1)\n"
           "  --tls-cert F        PEM certificate: serve HTTPS (with --tls-key)\n"
           "  --tls-key F         PEM private key of the certificate\n"
           "  --token-seconds N   lifetime of an issued token (default 30 days)\n"
           "  --help              this text\n"
           "The signing key of the tokens is kept in FILE.jwtkey; deleting it revokes every\n"
           "token issued so far.\n";
}

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            o.help = true;
            continue;
        }
        if (!IsValued(a)) return {std::nullopt, "unknown option '" + a + "'"};
        if (i + 1 >= args.size()) return {std::nullopt, "option '" + a + "' needs a value"};
        // Advancing i consumes the value, so even a value that looks like an option is not read as
        // one. When an option is repeated, the last value stays.
        const std::string& value = args[++i];
        if (!TakeValue(a, value, o))
            return {std::nullopt, "bad value '" + value + "' for option '" + a + "'"};
    }
    // Help is returned before the combination check, so "--help" works without "--db". An unknown
    // option or a bad value beside it is still an error.
    if (o.help) return {o, ""};
    if (std::string error = CheckCombination(o); !error.empty()) return {std::nullopt, error};
    return {o, ""};
}

bool IsLoopbackAddress(const std::string& host) {
    // Names are not resolved: "localhost" is the one name accepted, and any other host must be a
    // numeric address.
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) != 1) return false;
    return (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace server
