// What the rest of the game asks of the Facebook account: whether the platform has finished
// initialising (the loading screen polls it), a complete login attempt that ends by raising one
// of the two callback lists, reading the player's identity into the player data store, whether
// a login is active, log out, why the last login failed and the cached profile picture.
// OrvFacebookService (src/online) implements it; until it is
// installed the locator's stand-in answers "not logged in".
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class Image;
}

struct OrvFacebookUser;

class FacebookAccount {
  public:
    virtual ~FacebookAccount() = default;

    /// Raised when a login attempt (PerformLogin) succeeded.
    engine::Event<> LoginCompletedCallBack;
    /// Raised when a login attempt failed or was cancelled.
    engine::Event<> LoginFailCallBack;

    /// True once the Facebook platform reports itself initialised.
    virtual bool IsInitialized() const = 0;
    /// A complete login attempt; ends by raising LoginCompletedCallBack or LoginFailCallBack.
    virtual void PerformLogin() = 0;
    /// Reads the player's id, name and e-mail, stores them in the player data store and calls
    /// back once with the stored identity (valid during the call), or null when none came.
    virtual void PullUserInfo(std::function<void(const OrvFacebookUser* user)> callback) = 0;
    /// True when the platform is initialised, holds an access token and reports a logged-in
    /// player.
    virtual bool IsUserLogin() const = 0;
    /// Logs out (the stored identity stays), then runs callback when one is given.
    virtual void PerformFacebookLogout(std::function<void()> callback = {}) = 0;
    /// True when the last failed login attempt ended because the player cancelled it.
    virtual bool LastLoginCancelled() const { return false; }
    /// Shows the cached profile picture of userId in image; leaves image alone when none is
    /// cached.
    virtual void LoadProfileWithAPI(const std::string& userId, engine::Image* image) {
        (void)userId;
        (void)image;
    }
};
