// What a Facebook login request answers, the callback type that receives it, and one friend
// from the friends list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/OrvFacebookUser.h"

/// The outcome of a login request.
struct OrvFacebookResult {
    bool IsSuccessful = false;                               ///< the login went through
    std::optional<std::vector<OrvFacebookUser>> UserFriens;  ///< absent unless a caller sets it

    explicit OrvFacebookResult(bool isSuccessful) : IsSuccessful(isSuccessful) {}
    OrvFacebookResult(bool isSuccessful, std::vector<OrvFacebookUser> friends)
        : IsSuccessful(isSuccessful), UserFriens(std::move(friends)) {}
};

/// Receives the outcome of a login request.
using OrvFacebookDelegate = std::function<void(const OrvFacebookResult&)>;

/// One friend of the player.
struct OrvFacebookFriendsUser {
    std::string userName;    ///< display name
    std::string userId;      ///< Facebook user id
    std::string profileUrl;  ///< address of the friend's picture

    bool operator==(const OrvFacebookFriendsUser&) const = default;
};
