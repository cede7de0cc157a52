// The game server client, the only code that talks to the game server. It pulls and pushes
// the player's progress record for a social account, logging in first when it holds no token
// and logging in again when the server rejects the token, and fetches the ad configuration.
//
// A component on the locator's child object "ServerParsingService": its requests run as
// routines of this component, so they live as long as the locator. Requests go through the
// platform's HTTP client; the token lives in the protected credential storage. Every
// completion arrives on the main thread; failures arrive as none or false, with one debug
// line where the game writes one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/OrvAppConfigurationData.h"
#include "data/OrvData.h"
#include "engine/core/Component.h"
#include "online/OrvAPIConstant.h"
#include "online/ServerModels.h"

class OrvServerParsingService : public engine::Component {
  public:
    // Form field names.
    static constexpr const char* FIELD_PLAYER_ID = "social_id";
    static constexpr const char* FIELD_NAME = "name";
    static constexpr const char* FIELD_EMAIL = "email";
    static constexpr const char* FIELD_IDENTIFIER = "identifier";
    static constexpr const char* FIELD_PASSWORD = "password";
    static constexpr const char* FIELD_APPLE_ID = "appleId";
    static constexpr const char* FIELD_SIGNIN_METHOD = "signinMethod";
    static constexpr const char* FIELD_CONTACT = "contact";
    /// The proof of the account a login carries after the seven fields above: the Facebook
    /// access token, or the Apple identity token.
    static constexpr const char* FIELD_ACCESS_TOKEN = "accessToken";
    static constexpr const char* FIELD_IDENTITY_TOKEN = "identityToken";
    /// The stored key of the token, and what the token reads as while none is held.
    static constexpr const char* SERVER_TOKEN_KEY = "server-token";
    static constexpr const char* INVALID_TOKEN = "invalid";

    using Fields = std::vector<std::pair<std::string, std::string>>;
    using DataCallback = std::function<void(std::optional<OrvData>)>;
    using PushCallback = std::function<void(bool)>;
    using ConfigCallback = std::function<void(std::optional<OrvAppConfigurationData>)>;
    using TextCallback = std::function<void(std::optional<std::string>)>;
    /// The provider's proof that the player holds the account (sign-in method, social id),
    /// none when there is none to give.
    using LoginProofSource = std::function<std::optional<std::string>(
        const std::string& signinMethod, const std::string& socialId)>;
    /// Receives the e-mail and name the server knows for an Apple account.
    using AppleIdentityReceiver = std::function<void(const std::optional<std::string>& email,
                                                     const std::optional<std::string>& nickName)>;

    /// The server address and fixed texts used from now on.
    void Configure(GameServerSettings settings);
    /// The current settings.
    const GameServerSettings& settings() const { return settings_; }
    /// Where the server's e-mail and name of an Apple account go after a login (the Apple
    /// sign-in service's UserEmail and NickName).
    void SetAppleIdentityReceiver(AppleIdentityReceiver receiver) {
        appleIdentity_ = std::move(receiver);
    }

    /// Where a login takes its proof of the account from (the account services).
    void SetLoginProofSource(LoginProofSource source) { proofSource_ = std::move(source); }

    /// The bearer token of the last login, "invalid" while none is held.
    std::string ServerToken() const;
    /// Stores the token in the protected credential storage.
    void ServerToken(const std::string& token);

    /// The pull: callback gets the server's progress record, or none when there is none or
    /// the sequence failed; at most once per call.
    void ValidateTokenAndGetDataFromServer(std::string player_id, std::optional<std::string> name,
                                           std::optional<std::string> email,
                                           std::string signinMethod, DataCallback callback);
    /// The push: callback gets whether the server accepted dataModel; at most once per call.
    void ValidateTokenAndPushData(std::string player_id, std::optional<std::string> name,
                                  std::optional<std::string> email, std::string signinMethod,
                                  OrvData dataModel, PushCallback callback);
    /// Fetches the ad configuration; callback gets the record, or none.
    void PullAppConfiguration(ConfigCallback callback);
    /// A plain GET routine (the caller starts it): callback gets the body, or none.
    engine::Routine GET(std::string url, TextCallback callback);

  private:
    /// Who a sequence runs for; the server's user record may replace the name and e-mail.
    struct Account {
        std::string playerId;
        std::optional<std::string> name;
        std::optional<std::string> email;
        std::string signinMethod;
    };
    using LoginCallback = std::function<void(std::optional<OrvUserResponse>)>;
    using BodyCallback = std::function<void(std::optional<std::string> body, long status)>;

    void PullSequence(Account account, DataCallback callback, int restarts);
    void PushSequence(Account account, OrvData data, PushCallback callback, int restarts);
    /// Runs next with the account once a token is held (after a login when none is);
    /// onFailed when the login fails.
    void EnsureToken(Account account, std::function<void(Account)> next,
                     std::function<void()> onFailed);
    Account AdoptLogin(const OrvUserResponse& login, Account account);
    bool MayRestart(int restarts, const char* sequence) const;

    void GetUserToken(Account account, LoginCallback callback);
    void PullPlayerData(Account account, DataCallback callback,
                        std::function<void()> onInvalidToken);
    void PushPlayerData(Account account, OrvData data, PushCallback callback,
                        std::function<void()> onInvalidToken);

    void POST(std::string url, Fields fields, TextCallback callback);
    void _POSTWithToken(std::string url, Fields fields, std::string token, TextCallback callback);
    engine::Routine CoroutPost(std::string url, Fields fields, TextCallback callback);
    engine::Routine _CoroutPostWithToken(std::string url, Fields fields, std::string token,
                                         TextCallback callback);
    engine::Routine _CoroutPostJsonWithToken(std::string db_url, std::string json_data,
                                             std::string token, BodyCallback callback);

    std::string Url(const char* path) const { return settings_.rootApi + path; }

    GameServerSettings settings_;
    AppleIdentityReceiver appleIdentity_;
    LoginProofSource proofSource_;
    bool appleIdentityNoted_ = false;
};
