/*
 * Turns the server's command line into a ServerOptions, or into one message saying what is wrong.
 * ParseServerOptions walks the arguments once: flags are set directly, while TakeValue checks each
 * value alone and stores it. Rules that involve several options wait for CheckCombination after
 * the walk, so the order of options on the line does not matter to them. The first error found
 * ends the parse, and no options are returned with it. The address tests at the end serve these
 * checks and are also open to other callers.
 */
#include "ServerOptions.h"

#include <arpa/inet.h>

#include <charconv>
#include <map>

#include "CrossOrigin.h"

namespace server {

namespace {

// The whole text must be one decimal number within low and high, both included. from_chars skips
// no spaces and takes no plus sign; stopping early, as on "80x", leaves end short of the text's
// end, and an empty or overflowing text sets ec.
std::optional<long> ParseNumber(const std::string& text, long low, long high) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Leaves out untouched when the value is refused. The cast narrows to the type of the field, so a
// caller's range must fit that type; the ranges used below all fit an int.
bool TakeNumber(const std::string& value, long low, long high, auto& out) {
    auto n = ParseNumber(value, low, high);
    if (n) out = static_cast<std::remove_reference_t<decltype(out)>>(*n);
    return n.has_value();
}

// The text options and where each goes.
std::map<std::string, std::string ServerOptions::*> TextOptions() {
    // Each name maps to a pointer to member, so one assignment in TakeValue serves all the text
    // options. A new text option needs its entry here and its field in ServerOptions.
    return {{"--db", &ServerOptions::db},
            {"--host", &ServerOptions::host},
            {"--tls-cert", &ServerOptions::tlsCert},
            {"--tls-key", &ServerOptions::tlsKey},
            {"--token-key", &ServerOptions::tokenKey},
            {"--game-data", &ServerOptions::gameData},
            {"--simulated-providers-key", &ServerOptions::simulatedKey},
            {"--facebook-app-id", &ServerOptions::facebookAppId},
            {"--facebook-app-secret-file", &ServerOptions::facebookSecretFile},
            {"--facebook-graph-url", &ServerOptions::facebookGraphUrl},
            {"--apple-app-id", &ServerOptions::appleAppId},
            {"--apple-keys", &ServerOptions::appleKeysFile},
            {"--apple-keys-url", &ServerOptions::appleKeysUrl},
            {"--revoke-tokens", &ServerOptions::revokeTokens},
            {"--verifier", &ServerOptions::verifier},
            {"--access-log", &ServerOptions::accessLog},
            {"--backup", &ServerOptions::backup},
            {"--sqlite-sync", &ServerOptions::sqliteSync},
            {"--allow-origin", &ServerOptions::allowOrigin},
            {"--static", &ServerOptions::staticDir}};
}

bool IsNumeric(const std::string& name) {
    // A name listed here also needs its own branch in TakeValue. Without one it would fall through
    // to the text options, where at() throws for a name that is not in the map.
    for (const char* known : {"--port", "--token-seconds", "--workers", "--logins-per-minute",
                              "--account-logins-per-minute", "--verifiers", "--pool"})
        if (name == known) return true;
    return false;
}

// Stores the value of option name into out; false when it is not acceptable.
bool TakeValue(const std::string& name, const std::string& value, ServerOptions& o) {
    if (name == "--port") return TakeNumber(value, 0, 65535, o.port);
    // The upper limit is ten years of 365 days, 315360000 seconds.
    if (name == "--token-seconds")
        return TakeNumber(value, 1, 10L * 365 * 24 * 3600, o.tokenSeconds);
    if (name == "--workers") return TakeNumber(value, 4, 20000, o.workers);
    if (name == "--pool") return TakeNumber(value, 1, 1000, o.pool);
    if (name == "--logins-per-minute") return TakeNumber(value, 1, 1000000, o.loginsPerMinute);
    if (name == "--account-logins-per-minute")
        return TakeNumber(value, 1, 1000000, o.accountLoginsPerMinute);
    if (name == "--verifiers") return TakeNumber(value, 1, 256, o.verifiers);
    // Numeric options have returned by now. An empty text is refused, so an empty field later
    // means that the option was not given, or has no default.
    if (value.empty()) return false;
    // The origin is stored in the form Normalize returns, not as typed. The reason in why is
    // dropped, and the caller reports a plain bad value.
    if (name == "--allow-origin") {
        std::string why;
        const auto origin = CrossOrigin::Normalize(value, why);
        if (origin) o.allowOrigin = *origin;
        return origin.has_value();
    }
    // at() cannot throw for a name from ParseServerOptions, which has already turned unknown names
    // away.
    o.*TextOptions().at(name) = value;
    return true;
}

// True when a database address carries a password ("user:secret@", "password=").
bool CarriesPassword(const std::string& db) {
    const size_t scheme = db.find("://");
    const size_t at = db.find('@');
    const std::string user = scheme == std::string::npos || at == std::string::npos || at < scheme
                                 ? ""
                                 : db.substr(scheme + 3, at - scheme - 3);
    return user.find(':') != std::string::npos || db.find("password=") != std::string::npos;
}

// Returns the first conflict as a message, or an empty text when the options fit together. The
// order matters: the store's rules come first, then the two modes that do their work and exit, and
// last the rules for a server that listens.
std::string CheckCombination(const ServerOptions& o) {
    if (o.db.empty()) return "option '--db FILE' is required";
    // rfind from position 0 tests for a prefix. Any other value of --db is treated as the path of
    // an SQLite file.
    const bool postgres = o.db.rfind("postgresql://", 0) == 0 || o.db.rfind("postgres://", 0) == 0;
    if (postgres && CarriesPassword(o.db))
        return "the database password goes in PGPASSWORD or a password file (PGPASSFILE), "
               "never on the command line";
    // Revoking tokens is exempt, so it can be run against PostgreSQL without the key file.
    if (postgres && o.tokenKey.empty() && o.revokeTokens.empty())
        return "with PostgreSQL, '--token-key FILE' is required (the key every process shares)";
    if (o.sqliteSync != "full" && o.sqliteSync != "normal")
        return "option '--sqlite-sync' takes full or normal";
    // "full" is also the default, so giving it explicitly with PostgreSQL goes unnoticed; only
    // "normal" is refused.
    if (postgres && o.sqliteSync != "full")
        return "'--sqlite-sync' is a setting of an SQLite store; PostgreSQL's is its own "
               "synchronous_commit";
    if (!o.backup.empty() && postgres)
        return "'--backup' copies an SQLite store; back up PostgreSQL with pg_dump "
               "(docs/server.md)";
    // A backup opens no port, so the certificate and provider rules below do not apply to it. It
    // also returns before --revoke-tokens is looked at.
    if (!o.backup.empty()) return "";
    if (!o.revokeTokens.empty()) {
        // Only the first colon splits the value, so an id may hold more of them. "Apple:42"
        // passes; "Apple:" has nothing after the colon and "apple:42" differs in case, so both are
        // refused.
        const size_t colon = o.revokeTokens.find(':');
        const std::string method = o.revokeTokens.substr(0, colon);
        if (colon == std::string::npos || colon + 1 == o.revokeTokens.size() ||
            (method != "Facebook" && method != "Apple"))
            return "option '--revoke-tokens' takes Facebook:ID or Apple:ID";
        return "";
    }
    // True when exactly one of the two is given.
    if (o.tlsCert.empty() != o.tlsKey.empty())
        return "options '--tls-cert' and '--tls-key' go together";
    if (o.tlsCert.empty() && !IsLoopbackAddress(o.host))
        return "plain HTTP is served only on a loopback address; give --tls-cert and --tls-key "
               "to listen on " +
               o.host;
    if (!o.appleKeysFile.empty() && !o.appleKeysUrl.empty())
        return "options '--apple-keys' and '--apple-keys-url' exclude each other";
    // The Graph address has a default and is checked even when not given; the Apple one is empty
    // unless set, and is then skipped.
    for (const std::string* url : {&o.facebookGraphUrl, &o.appleKeysUrl})
        if (!url->empty() && !IsSafeProviderUrl(*url))
            return "provider address " + *url + " must be https (or http on a loopback address)";
    return "";
}

// The host of an http(s) address ("http://127.0.0.1:9/x" -> "127.0.0.1").
std::string HostOf(const std::string& url, size_t schemeLength) {
    std::string rest = url.substr(schemeLength);
    rest = rest.substr(0, rest.find('/'));
    // Brackets enclose an IPv6 address, whose own colons must not be taken for the start of a
    // port: "[::1]:9" gives "::1".
    if (!rest.empty() && rest[0] == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

std::string ServerUsage() {
    // The numeric defaults and the token lifetime are written out by hand, so they must be changed
    // together with the initial values in ServerOptions. Only the application id is inserted from
    // its constant, wrapped in std::string because two character pointers cannot be joined with +.
    return "usage: hilldash-server --port N --db FILE [options]\n"
           "       hilldash-server --db FILE --revoke-tokens METHOD:ID\n"
           "  --port N            port to listen on (default 8787; 0 picks a free one)\n"
           "  --db FILE           SQLite file of the player records (created when missing)\n"
           "  --db postgresql://USER@HOST:PORT/DB[?sslmode=verify-full]\n"
           "                      a PostgreSQL database instead (any number of processes; the\n"
           "                      password from PGPASSWORD or PGPASSFILE; needs --token-key)\n"
           "  --pool N            database connections (default 8)\n"
           "  --sqlite-sync full|normal\n"
           "                      full (default): every answered write is on the disk; normal:\n"
           "                      it survives the server being killed, not a power cut\n"
           "  --host ADDR         address to listen on (default 127.0.0.1)\n"
           "  --tls-cert F        PEM certificate: serve HTTPS (with --tls-key)\n"
           "  --tls-key F         PEM private key of the certificate\n"
           "  --token-seconds N   lifetime of an issued token (default 30 days)\n"
           "  --token-key FILE    the tokens' signing key (default FILE.jwtkey beside --db)\n"
           "  --game-data DIR     the game's data folder (cars.json, stages.json) that bounds\n"
           "                      what a record may hold (default: the game's own)\n"
           "Logins prove their account; a provider counts once its settings are given:\n"
           "  --facebook-app-id ID            the app's Facebook id (default " +
           std::string(kGameAppId) +
           ")\n"
           "  --facebook-app-secret-file F    the app's secret (or HILLDASH_FACEBOOK_APP_SECRET);\n"
           "                                  access tokens are checked with Graph's debug_token\n"
           "  --facebook-graph-url URL        the Graph API (default https://graph.facebook.com)\n"
           "  --apple-app-id ID               the app's bundle id (default " +
           std::string(kGameAppId) +
           ")\n"
           "  --apple-keys-url URL            Apple's published keys, e.g.\n"
           "                                  https://appleid.apple.com/auth/keys\n"
           "  --apple-keys FILE               the same keys from a file\n"
           "  --trust-simulated-providers     also count the game's simulated Facebook and\n"
           "                                  Apple logins (a development machine only)\n"
           "  --simulated-providers-key FILE  their public key (default: the game's\n"
           "                                  sim/development-key.public)\n"
           "Limits:\n"
           "  --workers N                     connections served at once (default 1024)\n"
           "  --logins-per-minute N           per client address (default 60)\n"
           "  --account-logins-per-minute N   per account (default 10)\n"
           "  --revoke-tokens METHOD:ID       revoke every token of that account and exit\n"
           "  --backup FILE                   copy the SQLite store into FILE (while it may be\n"
           "                                  serving) and exit\n"
           "Operations: GET /healthz, /readyz and /metrics (Prometheus).\n"
           "  --access-log FILE               one JSON line per request (\"-\": standard output)\n"
           "  --behind-proxy                  the client's address is the last X-Forwarded-For\n"
           "Run checks:\n"
           "  --verifier PROGRAM              the run checker (default: hilldash-verify beside\n"
           "                                  the server)\n"
           "  --verifiers N                   run checkers working at once (default: half the\n"
           "                                  cores)\n"
           "The game in a browser:\n"
           "  --allow-origin ORIGIN           answer the page of ORIGIN (CORS), e.g.\n"
           "                                  https://play.example or http://127.0.0.1:8080\n"
           "  --static DIR                    serve the page in DIR (make web's build/web) on\n"
           "                                  this server's own origin\n"
           "  --help              this text\n"
           "Deleting or replacing the token key file revokes every token issued so far, also\n"
           "while the server runs.\n";
}

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptions o;
    // Built once for the walk and used to recognise names; TakeValue makes its own copy for each
    // text value.
    const auto texts = TextOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The flags take no value. The conditional picks the field itself, so the assignment sets
        // whichever one was named.
        if (a == "--help" || a == "--trust-simulated-providers" || a == "--behind-proxy") {
            (a == "--help"           ? o.help
             : a == "--behind-proxy" ? o.behindProxy
                                     : o.trustSimulated) = true;
            continue;
        }
        if (!IsNumeric(a) && !texts.contains(a))
            return {std::nullopt, "unknown option '" + a + "'"};
        if (i + 1 >= args.size()) return {std::nullopt, "option '" + a + "' needs a value"};
        // The next argument is the value whatever it looks like, so "--db --port" makes "--port"
        // the database. A repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        if (!TakeValue(a, value, o))
            return {std::nullopt, "bad value '" + value + "' for option '" + a + "'"};
    }
    // Help skips the combination rules, so "--help" alone works without the required --db. An
    // unknown option or a bad value on the same line is still an error.
    if (o.help) return {o, ""};
    if (std::string error = CheckCombination(o); !error.empty()) return {std::nullopt, error};
    return {o, ""};
}

// Names are compared as text and nothing is resolved: of the host names only "localhost" counts,
// and IPv6 loopback only in the spelling "::1".
bool IsLoopbackAddress(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    // inet_pton takes just the full dotted form, so "127.1" is not accepted.
    if (inet_pton(AF_INET, host.c_str(), &v4) != 1) return false;
    return (ntohl(v4.s_addr) >> 24) == 127;
}

bool IsSafeProviderUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return HostOf(url, 8).size() > 0;
    if (url.rfind("http://", 0) == 0) return IsLoopbackAddress(HostOf(url, 7));
    return false;
}

}  // namespace server
