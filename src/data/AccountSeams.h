// What the player data store asks of the online side when it pushes the player's record: which
// account is logged in, and a way to send the record to the game server for that account. The
// online services implement these and install them in the store's AccountRegistry; until
// they do, no account counts as logged in and nothing is sent.
#pragma once

#include <functional>
#include <optional>
#include <string>

class OrvData;

/// One social account as the game server knows it.
struct SocialAccount {
    std::string userId;                ///< Facebook user id or Apple user id
    std::optional<std::string> name;   ///< display name, when known
    std::optional<std::string> email;  ///< e-mail address, when known
    std::string signinMethod;          ///< "Facebook" or "Apple"

    bool operator==(const SocialAccount&) const = default;
};

/// The login state of the two social accounts.
class IAccountState {
  public:
    virtual ~IAccountState() = default;
    /// True when the Facebook platform reports a logged-in user.
    virtual bool IsFacebookUserLogin() const = 0;
    /// The signed-in Apple account (its user id, nick name and e-mail), or none.
    virtual std::optional<SocialAccount> AppleSignedInAccount() const = 0;
};

/// Sends the player's record to the game server.
class IPlayerDataPush {
  public:
    virtual ~IPlayerDataPush() = default;
    /// Pushes data for account (copy what must outlive the call); onComplete gets whether the
    /// server accepted it, later, on the main thread.
    virtual void ValidateTokenAndPushData(const SocialAccount& account, const OrvData& data,
                                          std::function<void(bool)> onComplete) = 0;
};
