// The command line of hilldash-server:
//   hilldash-server --port N --db FILE [--host ADDR] [--tls-cert F --tls-key F]
//                   [--token-seconds N] [login proof options] [limits]
//                   [--verifier PROGRAM] [--verifiers N] [--allow-origin ORIGIN]
//                   [--static DIR] [--help]
//   hilldash-server --db FILE --revoke-tokens METHOD:ID
// Plain HTTP is served only on a loopback address; any other address needs a certificate. The
// provider addresses may be plain HTTP only on a loopback address (a local stand-in).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

/// The application id the game is published under: the default audience of its logins.
inline constexpr const char* kGameAppId = "com.tarvel.hilldash";

struct ServerOptions {
    int port = 8787;  ///< --port N; 0 picks a free port
    std::string db;   ///< --db FILE | postgresql://USER@HOST:PORT/DB: where the records live
    std::string host = "127.0.0.1";       ///< --host ADDR: the address to listen on
    std::string tlsCert;                  ///< --tls-cert F: PEM certificate (HTTPS with --tls-key)
    std::string tlsKey;                   ///< --tls-key F: PEM private key
    long tokenSeconds = 30L * 24 * 3600;  ///< --token-seconds N: lifetime of a token, seconds
    std::string tokenKey;                 ///< --token-key FILE (default: FILE.jwtkey beside --db)
    std::string gameData;                 ///< --game-data DIR: the game's assets/data folder

    bool trustSimulated = false;             ///< --trust-simulated-providers
    std::string simulatedKey;                ///< --simulated-providers-key FILE (public half)
    std::string facebookAppId = kGameAppId;  ///< --facebook-app-id ID
    std::string facebookSecretFile;          ///< --facebook-app-secret-file F
    std::string facebookGraphUrl = "https://graph.facebook.com";  ///< --facebook-graph-url URL
    std::string appleAppId = kGameAppId;                          ///< --apple-app-id ID
    std::string appleKeysFile;        ///< --apple-keys FILE (a JSON Web Key Set)
    std::string appleKeysUrl;         ///< --apple-keys-url URL
    int workers = 1024;               ///< --workers N: connections served at once
    int pool = 8;                     ///< --pool N: database connections
    std::string sqliteSync = "full";  ///< --sqlite-sync full|normal: when a commit is synced
    std::string accessLog;            ///< --access-log FILE ("-": standard output)
    bool behindProxy = false;         ///< --behind-proxy: client address from X-Forwarded-For
    std::string backup;               ///< --backup FILE: copy the SQLite store there, then exit
    int loginsPerMinute = 60;         ///< --logins-per-minute N: per address
    int accountLoginsPerMinute = 10;  ///< --account-logins-per-minute N: per account
    std::string revokeTokens;         ///< --revoke-tokens METHOD:ID, then exit
    std::string verifier;             ///< --verifier PROGRAM: the run checker (default beside)
    std::string allowOrigin;          ///< --allow-origin ORIGIN: a page's origin that may call
    std::string staticDir;            ///< --static DIR: the game's page, served from DIR
    int verifiers = 0;                ///< --verifiers N: run checkers at once (0: half the cores)
    bool help = false;                ///< --help
};

struct ParsedServerOptions {
    std::optional<ServerOptions> options;  ///< set when the line is valid
    std::string error;                     ///< what is wrong otherwise
};

/// Parses the arguments after the program name.
ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args);
/// The --help text.
std::string ServerUsage();
/// True for 127.0.0.0/8, ::1 and localhost.
bool IsLoopbackAddress(const std::string& host);
/// True for an https:// address, or an http:// one on a loopback address.
bool IsSafeProviderUrl(const std::string& url);

}  // namespace server
