// Sign in with Apple as the game asks it: whether the device offers it, and a manager that
// answers the credential state of a user id, a login with an Apple ID asking for the e-mail and
// the full name, and a quick login. The manager's answers are delivered only from its Update,
// which the game calls once per rendered frame, on the main thread. The desktop has no native
// plug-in: the simulated platform (platform/sim/SimAppleSignin.h) serves it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

/// What the platform knows of a user id's authorisation for this app.
enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

/// A person's name as Apple delivers it; a part the person did not share is missing.
struct AppleFullName {
    std::optional<std::string> givenName;   ///< "Ann"
    std::optional<std::string> familyName;  ///< "Lee"
};

/// A credential handed back by a login.
struct AppleCredential {
    /// An Apple ID credential, or another kind (a stored password from the keychain).
    enum class Kind { AppleId, Password };
    Kind kind = Kind::AppleId;
    std::string user;                       ///< the stable Apple user id
    std::optional<std::string> email;       ///< delivered at the first authorisation only
    std::optional<AppleFullName> fullName;  ///< delivered at the first authorisation only
    /// Apple's signed JWT naming the user for this app: what a game server checks the
    /// sign-in with. Lasts minutes.
    std::optional<std::string> identityToken;
};

/// An error answer of the platform.
struct AppleError {
    int code = 0;             ///< the platform's error code (1001: the player cancelled)
    std::string description;  ///< a readable text
};

/// What a login with an Apple ID asks for.
struct AppleLoginOptions {
    bool includeEmail = true;     ///< ask for the e-mail address
    bool includeFullName = true;  ///< ask for the full name
};

class AppleAuthManager {
  public:
    virtual ~AppleAuthManager() = default;
    /// Asks the credential state of userId; exactly one of the two callbacks follows.
    virtual void GetCredentialState(const std::string& userId,
                                    std::function<void(AppleCredentialState)> onState,
                                    std::function<void(const AppleError&)> onError) = 0;
    /// Logs in with an Apple ID (no nonce); exactly one of the two callbacks follows.
    virtual void LoginWithAppleId(const AppleLoginOptions& options,
                                  std::function<void(const AppleCredential&)> onSuccess,
                                  std::function<void(const AppleError&)> onError) = 0;
    /// Quick login with what the device already holds (no nonce); one callback follows.
    virtual void QuickLogin(std::function<void(const AppleCredential&)> onSuccess,
                            std::function<void(const AppleError&)> onError) = 0;
    /// Delivers the answers that have arrived (call once per rendered frame).
    virtual void Update() = 0;
};

class AppleSigninPlatform {
  public:
    virtual ~AppleSigninPlatform() = default;
    /// True when the device offers Sign in with Apple.
    virtual bool IsCurrentPlatformSupported() const = 0;
    /// A manager over the platform (with its payload reader), or null when unsupported.
    virtual std::unique_ptr<AppleAuthManager> CreateManager() = 0;
};

}  // namespace platform
