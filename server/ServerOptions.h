// The command line of hilldash-server:
//   hilldash-server --port N --db FILE [--host ADDR] [--tls-cert F --tls-key F]
//                   [--token-seconds N] [--help]
// Plain HTTP is served only on a loopback address; any other address needs a certificate.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    int port = 8787;                      ///< --port N; 0 picks a free port
    std::string db;                       ///< --db FILE: the SQLite file of the records
    std::string host = "127.0.0.1";       ///< --host ADDR: the address to listen on
    std::string tlsCert;                  ///< --tls-cert F: PEM certificate (HTTPS with --tls-key)
    std::string tlsKey;                   ///< --tls-key F: PEM private key
    long tokenSeconds = 30L * 24 * 3600;  ///< --token-seconds N: lifetime of a token, seconds
    bool help = false;                    ///< --help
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

}  // namespace server
