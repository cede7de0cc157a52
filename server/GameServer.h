// The four endpoints of the game server, over a record store and a token signer:
//   POST /api/players/login             form fields -> {"jwt", "user"}
//   POST /api/players/getPlayerData     bearer token, form fields -> {"code", "data": player}
//   POST /api/players/updatePlayerData  bearer token, JSON player record -> {"code"}
//   GET  /api/getAdConfig               the ad configuration record
// Every refusal is a JSON document {"statusCode", "error", "message"}: 400 for a malformed or
// incomplete request (nothing is stored), 401 for a missing, foreign or expired token, 403
// for a token of another account, 413 for an oversized body.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "PlayerStore.h"
#include "TokenSigner.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class GameServer {
  public:
    /// Largest request body accepted, in bytes.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    /// Endpoints over store and signer.
    GameServer(PlayerStore& store, TokenSigner& signer);

    /// Registers the endpoints, limits and error documents on http.
    void Attach(httplib::Server& http);

  private:
    void Login(const httplib::Request& req, httplib::Response& res);
    void GetPlayerData(const httplib::Request& req, httplib::Response& res);
    void UpdatePlayerData(const httplib::Request& req, httplib::Response& res);
    void GetAdConfig(const httplib::Request& req, httplib::Response& res);
    /// The account (method, social id) of the request's bearer token, or none.
    std::optional<std::pair<std::string, std::string>> Authenticate(const httplib::Request& req);

    PlayerStore& store_;
    TokenSigner& signer_;
};

/// Sends the document {"statusCode": status, "error": reason phrase, "message": message}.
void SendRefusal(httplib::Response& res, int status, const std::string& message);
/// The player record document of row (the game's OrvDataPlayerModel).
nlohmann::ordered_json PlayerDocument(const PlayerRow& row);

}  // namespace server
