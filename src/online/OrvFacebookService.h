// The Facebook account: initialises the platform at start (pausing the game while Facebook's
// own interface covers it), logs the player in with the "public_profile" read permission, reads
// the player's id, name and e-mail from the Graph API into the player data store, answers
// whether a login is active, and logs out (the stored identity stays). Besides the login road it
// carries a toolbox no screen calls yet: the friends list, permissions, link sharing and a
// profile picture cache. A plain object the locator creates once; everything runs on the main
// thread, and an answer that arrives after the service is gone is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FacebookAccount.h"
#include "online/FacebookProfileCache.h"
#include "online/OrvFacebookResult.h"
#include "platform/facebook.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

/// The two addresses a shared link carries (settings of the build).
struct FacebookShareLinks {
    std::string contentUrl = "https://www.orvane.com/hilldash/play";          ///< redirect page
    std::string photoUrl = "https://www.orvane.com/hilldash/share-card.png";  ///< its picture
};

class OrvFacebookService : public FacebookAccount {
  public:
    /// The only permission the login asks for.
    static constexpr const char* PUBLIC_PROFILE_PERMISSION = "public_profile";
    /// Asked for only by PerformRequestUserFriendsPermission.
    static constexpr const char* USER_FRIENDS_PERMISSION = "user_friends";
    /// Never asked for.
    static constexpr const char* PUBLISH_ACTIONS_PERMISSION = "publish_actions";
    /// The profile picture cache's folder under the data folder.
    static constexpr const char* PROFILE_IMG_PATH = "/FacebookProfile/";

    /// A service over platform that initialises it at once; networkReachable is the device's
    /// reachability; the picture cache lives under dataDir.
    OrvFacebookService(std::shared_ptr<platform::FacebookPlatform> platform,
                       std::function<bool()> networkReachable, std::string dataDir,
                       FacebookShareLinks links = {});

    // ---- the login road
    /// Initialises the platform (with a network), or sends the activation event if it is.
    void InitializeFacebook();
    /// The same, calling back with whether the platform is ready (false at once offline).
    void InitializeFacebook(std::function<void(bool)> callback);
    bool IsInitialized() const override;
    void PerformLogin() override;
    /// One login request with the read permission "public_profile".
    void PerformFacebookLogin(OrvFacebookDelegate callBack);
    /// Exactly what PerformFacebookLogin does.
    void PerformFacebookLoginOnlyProfilePermission(OrvFacebookDelegate callBack);
    void PullUserInfo(std::function<void(const OrvFacebookUser* user)> callback) override;
    bool IsUserLogin() const override;
    void PerformFacebookLogout(std::function<void()> callback = {}) override;
    bool LastLoginCancelled() const override { return lastLoginCancelled_; }

    // ---- the toolbox
    /// A login request for ["user_friends"]; successful when neither refused nor cancelled.
    void PerformRequestUserFriendsPermission(OrvFacebookDelegate callBack);
    /// True when the current access token lists permission.
    bool ContainsPermission(const std::string& permission) const;
    /// Writes "perm : " + each permission of the current token to the debug log.
    void ShowAllPermisstion() const;
    /// The player's friends from the Graph API (the empty list on an error).
    void GetAllFriendsWithoutPublicPermission(
        std::function<void(std::vector<OrvFacebookFriendsUser>)> callback);
    /// Opens the link-share dialog; callback gets whether something was shared.
    void ShareLink(const std::string& title, const std::string& description,
                   std::function<void(bool)> callback);
    /// The picture cache.
    const FacebookProfileCache& profileCache() const { return cache_; }
    /// Writes a picture into the cache under name.
    void SaveImage(const engine::Texture& texture, const std::string& name) const;
    /// The cached picture under name, or null.
    std::shared_ptr<engine::Texture> LoadImage(const std::string& name) const;
    /// Deletes the picture cache.
    void ClearProfilesImageCatch() const;
    /// Shows the cached round picture of userID in image, or asks the Graph API for its address.
    void LoadProfileWithAPI(const std::string& userID, engine::Image* image) override;
    /// Shows the cached picture; an empty profileURL falls back to LoadProfileWithAPI.
    void LoadProfileByURL(const std::string& userID, const std::string& profileURL,
                          engine::Image* image);
    /// The bottom-left square of texture with everything outside its inscribed circle cleared.
    static std::shared_ptr<engine::Texture> CropImageInCircle(const engine::Texture& texture);
    /// Shows the platform's activity indicator.
    void ShowHandle();
    /// Hides it.
    void HideHandle();

  private:
    // Wraps a callback so it is dropped once this service is gone.
    template <class F>
    auto Guarded(F f) {
        return [life = std::weak_ptr<char>(life_), f = std::move(f)](auto&&... args) {
            if (!life.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }
    void ActivateAndLogVersion();
    void LoginThenRaise();
    void ReadUserInfo(const platform::FacebookGraphResult& result,
                      const std::function<void(const OrvFacebookUser*)>& callback);
    static void OnHideUnity(bool isGameShown);

    std::shared_ptr<platform::FacebookPlatform> platform_;
    std::function<bool()> networkReachable_;
    FacebookProfileCache cache_;
    FacebookShareLinks links_;
    bool lastLoginCancelled_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
