// Where the game server lives: the base address (a setting of the build, overridden for one
// run with --server URL) and the paths of its endpoints under it.
#pragma once

#include <string>

struct OrvAPIConstant {
    /// The base address the game is built with ("http://127.0.0.1:8787" unless the build says
    /// otherwise), without a trailing slash.
    static std::string rootApi() { return HD_GAME_SERVER_URL; }

    /// Login with form fields; answers a token and the server's user record.
    static constexpr const char* URL_LOGIN = "/api/players/login";
    /// The player's record, with a bearer token and form fields.
    static constexpr const char* URL_GET_PLAYER_DATA = "/api/players/getPlayerData";
    /// Stores the player's record, with a bearer token and a JSON body.
    static constexpr const char* URL_UPDATE_PLAYER_DATA = "/api/players/updatePlayerData";
    /// The ad configuration record.
    static constexpr const char* URL_GET_ADS_CONFIG = "/api/getAdConfig";
    /// The friends of a social account (the server offers it; the game never asks).
    static constexpr const char* URL_GET_PLAYER_FRIENDS = "/api/players/friends/{socialId}";
};

/// How the game talks to its server.
struct GameServerSettings {
    /// The base address, without a trailing slash.
    std::string rootApi = OrvAPIConstant::rootApi();
    /// The fixed text of the "Cookie" header of the record push.
    std::string cookie = "Mwa xpjrlyb vpvmrs";
    /// How often one pull or push logs in afresh after the server rejected its token.
    int maxTokenRestarts = 3;
};
