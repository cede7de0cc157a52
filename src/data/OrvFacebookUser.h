// The identity of the logged-in Facebook player. The player data store builds it from the
// stored "user-id", "user-name" and "user-email"; profileUrl and score stay unset there.
#pragma once

#include <string>

struct OrvFacebookUser {
    std::string email;       ///< e-mail, or the user id when the account gives none
    std::string userName;    ///< display name
    std::string userId;      ///< Facebook user id
    std::string profileUrl;  ///< picture address, when a caller sets it
    int score = 0;           ///< unused by the racing game

    bool operator==(const OrvFacebookUser&) const = default;
};
