// What the simulated SDKs do, read from sim.json in the data folder. A missing file gives the
// defaults, which make the game fully playable; a file that is not readable JSON (or nests
// deeper than platform::kMaxJsonDepth, or is larger than kMaxBytes) is reported in one log line and
// the defaults are used; a member of the wrong type or with an unknown value keeps its default, and
// every such member is named in one log line. Every member is documented in
// docs/simulated-services.md. Top-level members that other simulated services read ("ads")
// are kept as they are in `others`.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/apple_signin.h"

namespace platform::sim {

/// The Graph API's picture of the player; a member that is missing is left out of answers.
struct SimFacebookUser {
    std::optional<std::string> id = "1000000000001";  ///< Facebook user id
    std::optional<std::string> name = "Test Player";  ///< display name
    std::optional<std::string> email;  ///< absent: the login asks only for the public profile
};

struct FacebookSimConfig {
    enum class Login { success, cancel, error };
    double initSeconds = 0.5;      ///< real seconds from Init to the init-finished callback
    Login login = Login::success;  ///< how a headless login ends (a window asks the player)
    SimFacebookUser user;          ///< who logs in
    bool graphError = false;       ///< every Graph API request answers with an error
    bool loggedIn = false;         ///< the player starts logged in, as after an earlier run
    double loginSeconds = 0.4;     ///< real seconds from a headless login request to its answer
    double graphSeconds = 0.2;     ///< real seconds from a Graph API request to its answer
    std::string appId = "com.tarvel.hilldash";  ///< the app the access tokens are issued to
    double tokenSeconds = 60.0 * 24 * 3600;     ///< wall-clock seconds an access token lasts
};

/// The Apple ID the device is signed in with; a missing member is not delivered.
struct SimAppleUser {
    std::optional<std::string> id = "001234.5b7f0c1e2d3a4b5c.0042";  ///< Apple user id
    std::optional<std::string> email = "test.player@privaterelay.appleid.com";
    std::optional<std::string> givenName = "Test";
    std::optional<std::string> familyName = "Player";
};

struct AppleSimConfig {
    enum class CredentialAnswer { authorized, revoked, notFound, transferred, error };
    enum class Login { success, error };
    enum class QuickLogin { appleId, other, error };
    bool supported = true;  ///< the device offers Sign in with Apple
    /// The credential-state answer; none: authorized for the configured user's id, notFound
    /// for any other id.
    std::optional<CredentialAnswer> credentialState;
    Login login = Login::success;                 ///< how a login with an Apple ID ends
    QuickLogin quickLogin = QuickLogin::appleId;  ///< what a quick login hands back
    SimAppleUser user;                            ///< who signs in
    double answerSeconds = 0.2;  ///< real seconds before an answer is ready for Update
    std::string appId = "com.tarvel.hilldash";  ///< the identity tokens' audience
    double identityTokenSeconds = 600;          ///< wall-clock seconds an identity token lasts
};

struct FirebaseSimConfig {
    std::string dependencyStatus = "Available";  ///< any other status name is a failure
    double checkSeconds = 0.3;                   ///< real seconds the dependency check takes
};

struct SimConfig {
    /// Largest sim.json accepted, bytes.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    bool network = true;  ///< what the device reports as reachability (--offline forces false)
    /// The development key the simulated logins sign their proofs with; empty: the game's own
    /// assets/sim/development-key.secret.
    std::string signingKeyFile;
    FacebookSimConfig facebook;
    AppleSimConfig apple;
    FirebaseSimConfig firebase;
    nlohmann::json others = nlohmann::json::object();  ///< top-level members read elsewhere

    /// The configuration in dataDir/sim.json (the defaults when the file is absent).
    static SimConfig Load(const std::string& dataDir);
    /// The configuration in text; problems are logged as "sim.json: ..." lines.
    static SimConfig Parse(const std::string& text);
};

}  // namespace platform::sim
