// What the rest of the game asks of the Sign in with Apple account: whether the device offers
// it, the sign-in started by the home screen's Apple button, the stored identity (a stored user
// id is what being signed in with Apple means), the per-frame pump that delivers the
// platform's answers, and forgetting the user id. OrvAppleSigninService (src/online) implements
// it; until it is installed the locator's stand-in answers "not signed in".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/apple_signin.h"

class AppleAccount {
  public:
    /// The stored setting that holds the Apple user id.
    static constexpr const char* AppleUserIdKey = "apple-user-id-key";
    /// The stored setting that holds the Apple e-mail.
    static constexpr const char* AppleUserEmailKey = "apple-user-email-key";
    /// The stored setting that holds the nick name.
    static constexpr const char* AppleUserNickNameKey = "apple-user-nick-name-key";

    /// Called once with the Apple ID credential, or none when the sign-in failed.
    using SigninCallback = std::function<void(std::optional<platform::AppleCredential>)>;

    virtual ~AppleAccount() = default;

    /// True when the device offers Sign in with Apple (the home screen hides its button else).
    virtual bool IsCurrentPlatformSupported() const = 0;
    /// True when a user id is stored.
    virtual bool IsUserSiginin() const = 0;
    /// The sign-in of the home screen's Apple button; callback gets the credential or none.
    virtual void ClickToSignin(SigninCallback callback) = 0;
    /// The stored user id ("" when none).
    virtual std::string UserId() const = 0;
    /// The stored e-mail ("" when none).
    virtual std::string UserEmail() const = 0;
    /// Stores the e-mail; an empty text changes nothing.
    virtual void UserEmail(const std::string& value) = 0;
    /// The stored nick name ("" when none).
    virtual std::string NickName() const = 0;
    /// Stores the nick name; an empty text changes nothing.
    virtual void NickName(const std::string& value) = 0;
    /// Deletes the stored user id.
    virtual void ClearUserId() = 0;
    /// Delivers the platform's pending answers (the locator calls it every rendered frame).
    virtual void Update() = 0;
};
