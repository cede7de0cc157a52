// The four endpoints of the game server, over a record store, a token signer, the login
// proofs it accepts and the game's rules for records:
//   POST /api/players/login             form fields and the provider's proof -> {"jwt", "user"}
//   POST /api/players/getPlayerData     bearer token, form fields -> {"code", "data": player}
//   POST /api/players/updatePlayerData  bearer token, JSON player record -> {"code"}
//   GET  /api/getAdConfig               the ad configuration record
//   GET  /healthz  the process is up;  GET /readyz  it reaches its database (else 503);
//   GET  /metrics  Prometheus's text format (ServerMetrics.h)
// Every refusal is a JSON document {"statusCode", "error", "message"}: 400 for a malformed or
// incomplete request or one that is not valid UTF-8 (nothing is stored), 401 for a login
// without a valid proof and for a missing, foreign, revoked or expired token (also one of
// another account: the game then logs in afresh), 408 for a body that comes too slowly, 409
// for a record older than the stored one, 413 for an oversized body (counted as it arrives,
// after any decompression), 429 for too many logins from one address or for one account (the
// limits hold over every process on the database), 503 while the database cannot be reached
// (the request may be sent again; a token is not judged then).
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ConnectionGuard.h"
#include "GameRules.h"
#include "LoginLimits.h"
#include "LoginProof.h"
#include "RecordStore.h"
#include "ServerMetrics.h"
#include "TokenSigner.h"

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

namespace server {

/// How much a client may ask of the server.
struct ServerLimits {
    size_t maxBodyBytes = 64 * 1024;  ///< largest request body, after decompression
    double bodySeconds = 10;          ///< to send a request's body
    int loginsPerMinute = 60;         ///< per client address
    int accountLoginsPerMinute = 10;  ///< per account
    bool behindProxy = false;         ///< the client's address is the last of X-Forwarded-For
};

/// Where the answered requests are reported.
struct RequestReports {
    ConnectionGuard* guard = nullptr;   ///< learns which connections are being answered
    std::ostream* accessLog = nullptr;  ///< gets one JSON line per request
};

class GameServer {
  public:
    /// Endpoints over store (with its login limits), signer, proofs and rules.
    GameServer(RecordStore& store, LoginLimits& loginLimits, TokenSigner& signer,
               const LoginProofs& proofs, const GameRules& rules, ServerLimits limits = {});

    /// Registers the endpoints, limits and error documents on http (before it binds its port:
    /// some settings are made on the listening socket).
    void Attach(httplib::Server& http);
    /// Reports every answered request of http: to the metrics, and as reports asks.
    void ReportRequests(httplib::Server& http, RequestReports reports);
    /// The address a request comes from (the client's, behind a proxy).
    std::string ClientAddress(const httplib::Request& req) const;
    /// What the request's bearer token proves: its account, none for a bad token, or that the
    /// database cannot be reached to tell.
    FoundRow CheckToken(const httplib::Request& req);

  private:
    using Reader = httplib::ContentReader;
    void Login(const httplib::Request& req, httplib::Response& res, const Reader& reader);
    void GetPlayerData(const httplib::Request& req, httplib::Response& res, const Reader& reader);
    void UpdatePlayerData(const httplib::Request& req, httplib::Response& res,
                          const Reader& reader);
    void GetAdConfig(const httplib::Request& req, httplib::Response& res);
    void Metrics(httplib::Response& res);
    /// The account of the request's bearer token; none when a refusal was sent instead.
    std::optional<PlayerRow> Authenticate(const httplib::Request& req, httplib::Response& res);
    /// Takes a login from the client address's bucket and, given an account, from the
    /// account's, at once; false when a refusal was sent instead.
    bool TakeLogin(const httplib::Request& req, httplib::Response& res,
                   const std::string& account = "");
    /// Refuses a login, counting it under reason.
    void RefuseLogin(httplib::Response& res, int status, const char* reason,
                     const std::string& message);
    /// The body, read within the limits; none when a refusal was sent instead.
    std::optional<std::string> ReadBody(const httplib::Request& req, httplib::Response& res,
                                        const Reader& reader);
    /// The body read as a form of valid UTF-8 texts; none when a refusal was sent instead.
    std::optional<std::map<std::string, std::string>> ReadForm(const httplib::Request& req,
                                                               httplib::Response& res,
                                                               const Reader& reader);

    RecordStore& store_;
    LoginLimits& loginLimits_;
    TokenSigner& signer_;
    const LoginProofs& proofs_;
    const GameRules& rules_;
    ServerLimits limits_;
    ServerMetrics metrics_;
};

/// Sends the document {"statusCode": status, "error": reason phrase, "message": message}.
void SendRefusal(httplib::Response& res, int status, const std::string& message);
/// Refuses a request whose token proved no account: 503 while the database cannot be reached
/// to tell (the client keeps its token and asks again), 401 for a bad token.
void RefuseToken(httplib::Response& res, bool databaseAway);
/// The player record document of row (the game's OrvDataPlayerModel).
nlohmann::ordered_json PlayerDocument(const PlayerRow& row);

}  // namespace server
