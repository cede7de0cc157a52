/*
 * Runs the Apple sign-in through the platform's manager and keeps the identity it yields in the
 * platform's preferences, with member copies refreshed at each read and write. ClickToSignin picks
 * the path: without a stored user id it goes straight to a normal login, with one it first asks
 * for the credential state and then takes the quick or the normal login. Only the normal login
 * writes the identity. Both logins keep a credential that carries a token in memory, where
 * IdentityTokenFor finds it for the game server's login.
 */
#include "online/OrvAppleSigninService.h"

#include "platform/services.h"

namespace {
using platform::AppleCredential;
using platform::AppleCredentialState;
using platform::AppleError;

// A caller that wants no answer gets none, rather than a call through an empty function.
AppleAccount::SigninCallback OrNothing(AppleAccount::SigninCallback callback) {
    // Each sign-in method wraps its callback first, so the code after it can call without testing.
    // Wrapping twice, as when ClickToSignin hands on to NormalLogin, just returns the same
    // callback.
    if (callback) return callback;
    return [](std::optional<AppleCredential>) {};
}
}  // namespace

OrvAppleSigninService::OrvAppleSigninService(
    std::shared_ptr<platform::AppleSigninPlatform> platform)
    : platform_(std::move(platform)) {
    // manager_ stays null without a platform or on an unsupported one. The sign-in methods and
    // Update test that null instead of asking for support again.
    if (platform_ && platform_->IsCurrentPlatformSupported()) manager_ = platform_->CreateManager();
}

bool OrvAppleSigninService::IsCurrentPlatformSupported() const {
    return platform_ && platform_->IsCurrentPlatformSupported();
}

// ---------------------------------------------------------------- the stored identity

std::string OrvAppleSigninService::Read(const char* key, std::string& copy) {
    // A missing key reads as an empty text, so "never stored" and "deleted" look the same to the
    // callers.
    copy = platform::Prefs().GetString(key, "");
    return copy;
}

void OrvAppleSigninService::Write(const char* key, std::string& copy, const std::string& value) {
    if (value.empty()) return;  // a sign-in that lacks a value keeps the stored one
    copy = value;
    platform::Prefs().SetString(key, value);
}

// The copy is mutable, which lets this const getter refresh it from the preferences.
std::string OrvAppleSigninService::UserId() const {
    return Read(AppleUserIdKey, userId);
}
void OrvAppleSigninService::UserId(const std::string& value) {
    Write(AppleUserIdKey, userId, value);
}
std::string OrvAppleSigninService::UserEmail() const {
    return Read(AppleUserEmailKey, userEmail);
}
void OrvAppleSigninService::UserEmail(const std::string& value) {
    Write(AppleUserEmailKey, userEmail, value);
}
std::string OrvAppleSigninService::NickName() const {
    return Read(AppleUserNickNameKey, nickName);
}
void OrvAppleSigninService::NickName(const std::string& value) {
    Write(AppleUserNickNameKey, nickName, value);
}

bool OrvAppleSigninService::IsUserSiginin() const {
    // Nothing is asked of Apple here: a stored id counts as signed in even if Apple would no
    // longer authorise it. ClickToSignin is where that state is checked.
    return !UserId().empty();
}

// Write ignores an empty value, so forgetting the id needs its own path, which removes both the
// key and the copy. The stored e-mail and nick name stay.
void OrvAppleSigninService::ClearUserId() {
    platform::Prefs().DeleteKey(AppleUserIdKey);
    userId.clear();
}

std::string OrvAppleSigninService::NickNameOf(const AppleCredential& credential) {
    std::string given, family;
    if (credential.fullName) {
        given = credential.fullName->givenName.value_or("");
        family = credential.fullName->familyName.value_or("");
    }
    return given + " " + family;
}

// ---------------------------------------------------------------- signing in

void OrvAppleSigninService::ClickToSignin(SigninCallback callback) {
    callback = OrNothing(std::move(callback));
    if (!manager_) {
        // The answer comes before this method returns, so a caller must be ready for its callback
        // to run inside the call.
        callback(std::nullopt);
        return;
    }
    // Read through the store, so a user id deleted behind the copy's back is not asked for.
    const std::string known = UserId();
    if (known.empty()) {
        NormalLogin(std::move(callback));
        return;
    }
    // The callback is captured by value because it must outlive this call: the login starts only
    // from inside the state's answer, and its own answer comes later still. If the state cannot be
    // had, the attempt ends with none and no login is tried.
    manager_->GetCredentialState(known, Guarded([this, callback](AppleCredentialState state) {
                                     switch (state) {
                                         case AppleCredentialState::Authorized:
                                             QuickLogin(callback);
                                             break;
                                         // A transferred account (moved to another developer team)
                                         // needs a fresh authorisation; a normal login gives the
                                         // attempt its answer.
                                         case AppleCredentialState::Transferred:
                                         case AppleCredentialState::Revoked:
                                         case AppleCredentialState::NotFound:
                                             NormalLogin(callback);
                                             break;
                                     }
                                 }),
                                 [callback](const AppleError&) { callback(std::nullopt); });
}

void OrvAppleSigninService::NormalLogin(SigninCallback callback) {
    callback = OrNothing(std::move(callback));
    if (!manager_) {
        callback(std::nullopt);
        return;
    }
    manager_->LoginWithAppleId(platform::AppleLoginOptions{true, true},
                               Guarded([this, callback](const AppleCredential& credential) {
                                   // The token and the user id are kept before the callback runs,
                                   // because the callback may start a game server login, whose
                                   // proof is looked up through IdentityTokenFor.
                                   KeepIdentityToken(credential);
                                   UserId(credential.user);
                                   // Apple delivers the e-mail only at the first authorisation;
                                   // else the stored one stays.
                                   UserEmail(credential.email.value_or(""));
                                   NickName(NickNameOf(credential));
                                   callback(credential);
                               }),
                               [callback](const AppleError&) { callback(std::nullopt); });
}

void OrvAppleSigninService::QuickLogin(SigninCallback callback) {
    callback = OrNothing(std::move(callback));
    if (!manager_) {
        callback(std::nullopt);
        return;
    }
    manager_->QuickLogin(Guarded([this, callback](const AppleCredential& credential) {
                             // A quick login can also yield a credential of another kind. That one
                             // is not kept, and the caller gets none.
                             if (credential.kind == AppleCredential::Kind::AppleId) {
                                 KeepIdentityToken(credential);
                                 callback(credential);
                             } else {
                                 callback(std::nullopt);
                             }
                         }),
                         [callback](const AppleError&) { callback(std::nullopt); });
}

void OrvAppleSigninService::KeepIdentityToken(const AppleCredential& credential) {
    // A credential without a token leaves the earlier one in place, so user and token in
    // lastCredential_ belong to the same sign-in.
    if (credential.identityToken) lastCredential_ = credential;
}

std::optional<std::string> OrvAppleSigninService::IdentityTokenFor(const std::string& user) const {
    // The token is given only for the user it was issued to: after a sign-in as "A", asking for
    // "B" gives none. The empty id is refused separately so that it cannot match a credential
    // without a user.
    if (lastCredential_.user != user || user.empty()) return std::nullopt;
    return lastCredential_.identityToken;
}

void OrvAppleSigninService::Update() {
    // Without a manager no request can be pending, since the sign-in methods have already answered
    // none.
    if (manager_) manager_->Update();
}
