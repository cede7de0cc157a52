// The records the game and its server exchange, as JSON. Written with members in declared
// order, no indentation, absent texts as null; read the way the server's answers are mapped:
// unknown members ignored, absent members left at their defaults, a member name matched
// ignoring case when no exact match exists, and a member of the wrong type making the whole
// record unreadable (none), never a crash.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrvData.h"

/// The server's user record (login answer); the game reads name, email and signinMethod.
struct OrvUser {
    bool confirmed = false;
    bool blocked = false;
    std::optional<std::string> username;
    std::optional<std::string> name;
    std::optional<std::string> signinMethod;
    std::optional<std::string> email;
    std::optional<std::string> provider;

    /// Reads a user record; none when a member has the wrong type.
    static std::optional<OrvUser> FromJson(const nlohmann::ordered_json& value);
};

/// The login answer: a bearer token and the user record.
struct OrvUserResponse {
    std::optional<std::string> jwt;  ///< the bearer token for later requests
    std::optional<OrvUser> user;     ///< the server's user record

    /// Reads a login answer; none when it is not an object or a member has the wrong type.
    static std::optional<OrvUserResponse> FromJson(const nlohmann::ordered_json& value);
};

/// The player record: the body of the push and the inner record of the pull answer.
struct OrvDataPlayerModel {
    /// The progress; a new record holds an empty one, a JSON null reads as none.
    std::optional<OrvData> data = OrvData{};
    std::string social_id;             ///< Facebook or Apple user id
    std::optional<std::string> email;  ///< e-mail as the game knows it
    std::optional<std::string> name;   ///< display name
    std::string signinMethod;          ///< "Facebook" or "Apple"
    std::string contact;               ///< the e-mail when it holds an "@", else "null"

    /// The JSON object, members in the order above.
    nlohmann::ordered_json ToJson() const;
    /// Reads a player record; none when a member has the wrong type.
    static std::optional<OrvDataPlayerModel> FromJson(const nlohmann::ordered_json& value);
};

/// The pull answer.
struct OrvDataPlayerRespone {
    int code = 0;                            ///< not read by the game
    std::optional<OrvDataPlayerModel> data;  ///< the player record, none for JSON null

    /// Reads a pull answer; none when it is not an object or a member has the wrong type.
    static std::optional<OrvDataPlayerRespone> FromJson(const nlohmann::ordered_json& value);
};

/// The "contact" value for an e-mail: the address when it holds an "@", else the text "null".
std::string ContactFor(const std::optional<std::string>& email);

// ---- shapes of the server's friends and lives features; the game sends and reads none

/// One page of friends.
struct OrvFriendTopLevel {
    std::vector<OrvDataPlayerModel> data;
};

/// The friends answer.
struct OrvDataResponeFriendTopLevel {
    int code = 0;
    std::vector<OrvFriendTopLevel> data;
};

/// A player's lives and their refill timer.
struct OrvDataLifeCounter {
    int lives = 0;
    double exit_time = 0;     ///< Unix seconds when the game was left
    float timer = 0;          ///< seconds until the next life
    double current_time = 0;  ///< Unix seconds of the answer
};

/// The lives answer.
struct OrvDataLifeCounterRespone {
    int code = 0;
    OrvDataLifeCounter data;
};

/// Whether a lives request asks for a gift or sends one.
enum class LifeRequestType { ASK_GIFT = 0, SEND_GIFT = 1 };

/// A lives request between Facebook friends.
struct OrvFacebookLifesRespone {
    std::string user_id;
    std::string request_id;
    LifeRequestType life_request_type = LifeRequestType::ASK_GIFT;
    std::string user_name;
    std::string message;
    std::string dateCreated;  ///< date and time as the server writes it
};
