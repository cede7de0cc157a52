// The Facebook platform as the game asks it: initialise (with the init-finished and the
// app-hidden callbacks), whether it is initialised, the app-activation event, the Graph API
// version, a login with read permissions, the logged-in state and the current access token,
// log out, Graph API GET requests and the link-share dialog. Every answer arrives later, on
// the main thread, once each, as the SDK's own would. The desktop has no Facebook SDK: the
// simulated platform (platform/sim/SimFacebook.h) serves it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The answer to a login request.
struct FacebookLoginResult {
    std::string error;       ///< empty when the login went through
    bool cancelled = false;  ///< the player closed the login without logging in
};

/// The access token of the logged-in player.
struct FacebookAccessToken {
    std::string tokenString;               ///< opaque token text
    std::string userId;                    ///< the Facebook user id it belongs to
    std::vector<std::string> permissions;  ///< granted permission names ("public_profile")
};

/// The answer to a Graph API request.
struct FacebookGraphResult {
    std::string error;                ///< empty when the request succeeded
    std::string rawResult;            ///< the answer's JSON text ("" on an error)
    nlohmann::json resultDictionary;  ///< the parsed answer (null on an error)
};

/// What the link-share dialog shares.
struct FacebookShareContent {
    std::string contentUrl;   ///< the page the post links to
    std::string title;        ///< the post's title
    std::string description;  ///< the post's text
    std::string photoUrl;     ///< the picture shown with the post
};

/// The answer of the link-share dialog.
struct FacebookShareResult {
    std::string error;       ///< empty when nothing went wrong
    bool cancelled = false;  ///< the player closed the dialog
    std::string postId;      ///< the new post's id, when one came back
};

class FacebookPlatform {
  public:
    /// Called once when an initialisation ends (whether or not it succeeded).
    using InitCallback = std::function<void()>;
    /// Called with false when the platform's own interface covers the game, true when the
    /// game is shown again.
    using HideCallback = std::function<void(bool isGameShown)>;

    virtual ~FacebookPlatform() = default;

    /// Starts initialising; onInitComplete follows later on the main thread.
    virtual void Init(InitCallback onInitComplete, HideCallback onHideUnity) = 0;
    /// True once an initialisation has finished successfully.
    virtual bool IsInitialized() const = 0;
    /// Sends the app-activation event.
    virtual void ActivateApp() = 0;
    /// The Graph API version the platform speaks ("v17.0").
    virtual std::string GraphApiVersion() const = 0;
    /// Logs the player in asking for permissions; the answer follows later.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const FacebookLoginResult&)> done) = 0;
    /// True when a player is logged in (false before initialisation).
    virtual bool IsLoggedIn() const = 0;
    /// The current access token, none when nobody is logged in (or before initialisation).
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    /// Logs the player out and forgets the access token.
    virtual void LogOut() = 0;
    /// A Graph API GET on path with its query ("me?fields=id,name"); the answer follows later.
    virtual void GraphGet(const std::string& query,
                          std::function<void(const FacebookGraphResult&)> done) = 0;
    /// Opens the link-share dialog; the answer follows later.
    virtual void ShareLink(const FacebookShareContent& content,
                           std::function<void(const FacebookShareResult&)> done) = 0;
    /// Shows the platform's small activity indicator.
    virtual void StartActivityIndicator() = 0;
    /// Hides the activity indicator.
    virtual void StopActivityIndicator() = 0;
};

}  // namespace platform
