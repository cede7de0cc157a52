// Sign in with Apple: signs the player in and keeps the Apple user id, e-mail and nick name in
// the stored settings, where a stored user id is what being signed in with Apple means. A value
// once stored is never cleared by a later sign-in that lacks it. On a device without Sign in
// with Apple there is no platform manager and every sign-in answers none at once. A plain object
// the locator creates and pumps every rendered frame; the platform's answers arrive only there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/AppleAccount.h"
#include "platform/apple_signin.h"

class OrvAppleSigninService : public AppleAccount {
  public:
    /// A service over platform; the manager exists only where the platform is supported.
    explicit OrvAppleSigninService(std::shared_ptr<platform::AppleSigninPlatform> platform);

    bool IsCurrentPlatformSupported() const override;
    bool IsUserSiginin() const override;
    void ClickToSignin(SigninCallback callback) override;
    /// Logs in with an Apple ID asking for the e-mail and the full name; stores what came.
    void NormalLogin(SigninCallback callback);
    /// Quick login; hands back an Apple ID credential (others count as none); stores nothing.
    void QuickLogin(SigninCallback callback);
    void Update() override;
    void ClearUserId() override;

    /// Reads the stored user id (and refreshes the copy).
    std::string UserId() const override;
    /// Stores a user id; an empty text changes nothing.
    void UserId(const std::string& value);
    std::string UserEmail() const override;
    void UserEmail(const std::string& value) override;
    std::string NickName() const override;
    void NickName(const std::string& value) override;

    /// The identity token of the last sign-in of userId in this run (what the game server's
    /// login checks), none when there was none.
    std::optional<std::string> IdentityTokenFor(const std::string& userId) const;

    /// "given family", a missing part counting as empty (a single blank when both are).
    static std::string NickNameOf(const platform::AppleCredential& credential);

  private:
    static std::string Read(const char* key, std::string& copy);
    static void Write(const char* key, std::string& copy, const std::string& value);
    void KeepIdentityToken(const platform::AppleCredential& credential);
    template <class F>
    auto Guarded(F f) {
        return [life = std::weak_ptr<char>(life_), f = std::move(f)](auto&&... args) {
            if (!life.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<platform::AppleSigninPlatform> platform_;
    std::unique_ptr<platform::AppleAuthManager> manager_;
    // Copies of the stored values as last read or written.
    mutable std::string userId;
    mutable std::string userEmail;
    mutable std::string nickName;
    // Held in memory only: it lasts minutes, and a later sign-in brings a fresh one.
    platform::AppleCredential lastCredential_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};
