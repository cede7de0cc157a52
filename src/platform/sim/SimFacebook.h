// The Facebook platform simulated on the desktop. Initialisation takes initSeconds; the login
// state (its access token) is kept in the data folder, as the real SDK keeps it on the device,
// so a logged-in player is still logged in at the next start, once initialisation has
// finished; logging out deletes it. Headless, a login ends as sim.json's "login" says; in a
// window the game hands in a login dialog ("Continue as NAME" / "Cancel") drawn over the game,
// the player's button decides, and the app-hidden callback is raised while it covers the game.
// Graph API requests answer from the configured user. Every answer comes later, from the
// timeline's Pump on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/facebook.h"
#include "platform/sim/SimConfig.h"
#include "platform/sim/SimProofSigner.h"
#include "platform/sim/SimTimeline.h"

namespace platform::sim {

class SimFacebook : public FacebookPlatform {
  public:
    /// Shows the login dialog for the player called name; decide(true) continues, decide(false)
    /// cancels. Called on the main thread; decide may be called from a button handler.
    using LoginDialog =
        std::function<void(const std::string& name, std::function<void(bool proceed)> decide)>;

    /// A platform configured by config, keeping its login in dataDir, timed by timeline;
    /// networkReachable tells whether requests can reach Facebook; signer signs the access
    /// tokens (none: they are random texts that prove nothing).
    SimFacebook(FacebookSimConfig config, std::string dataDir, SimTimeline& timeline,
                std::function<bool()> networkReachable,
                std::shared_ptr<const SimProofSigner> signer = nullptr);

    /// Logins ask the player through dialog (a window); empty: sim.json decides (headless).
    void SetLoginDialog(LoginDialog dialog) { dialog_ = std::move(dialog); }
    /// The configuration, which a test may change between requests (another player, say).
    FacebookSimConfig& config() { return config_; }
    /// App-activation events sent so far.
    int activations() const { return activations_; }
    /// The file the login is kept in.
    std::string sessionPath() const;
    /// True while the activity indicator is shown.
    bool activityIndicatorShown() const { return indicator_; }

    void Init(InitCallback onInitComplete, HideCallback onHideUnity) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }
    std::string GraphApiVersion() const override { return "v17.0"; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookLoginResult&)> done) override;
    bool IsLoggedIn() const override { return initialized_ && token_.has_value(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override;
    void LogOut() override;
    void GraphGet(const std::string& query,
                  std::function<void(const FacebookGraphResult&)> done) override;
    void ShareLink(const FacebookShareContent& content,
                   std::function<void(const FacebookShareResult&)> done) override;
    void StartActivityIndicator() override { indicator_ = true; }
    void StopActivityIndicator() override { indicator_ = false; }

  private:
    void Later(double seconds, std::function<void()> action);
    std::string PlayerName() const;
    std::optional<std::string> RequestRefusal() const;
    void FinishLogin(bool proceed, const std::vector<std::string>& permissions,
                     const std::function<void(const FacebookLoginResult&)>& done);
    void GrantToken(const std::vector<std::string>& permissions);
    void LoadSession();
    void SaveSession() const;
    FacebookGraphResult Answer(const std::string& query) const;
    nlohmann::json Profile(const std::string& fields) const;

    FacebookSimConfig config_;
    std::string dataDir_;
    SimTimeline& timeline_;
    std::function<bool()> networkReachable_;
    std::shared_ptr<const SimProofSigner> signer_;
    LoginDialog dialog_;
    HideCallback hide_;
    bool initialized_ = false;
    std::optional<FacebookAccessToken> token_;
    int activations_ = 0;
    int posts_ = 0;
    bool indicator_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();  // posted answers die with us
};

}  // namespace platform::sim
