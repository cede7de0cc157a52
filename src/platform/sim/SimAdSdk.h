// The simulated ad mediation SDK: behaves for its caller like a real one. Configuration needs a
// network and answers after configSeconds; each load answers after loadSeconds with the fill
// set per ad type; a full-screen ad raises will display and did display, stays up showSeconds
// (closed by itself when nobody can press its close button, headless) or until Close, then
// raises closed; a rewarded video's validation arrives rewardSeconds from the close (before
// it when negative). Time is the engine's real-time clock handed in, so a headless run stays
// deterministic; events are delivered by Pump, on the main thread.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform::sim {

/// The "ads" member of sim.json.
struct AdSimConfig {
    bool configureSucceeds = true;  ///< "configure": "success" or "fail"
    double configSeconds = 0.5;     ///< seconds until the configuration answer
    double loadSeconds = 1.0;       ///< seconds until a load answers
    std::map<std::string, bool> fill{{"banner", true},
                                     {"static_interstitial", true},
                                     {"video_interstitial", true},
                                     {"rewarded_video_interstitial", true}};  ///< per ad type
    double showSeconds = 3.0;      ///< a full-screen ad's time on screen when it closes by itself
    std::string reward = "valid";  ///< "valid", "invalid" or "none"
    double rewardSeconds = -0.5;   ///< validation time relative to the close (negative: before)

    /// Reads the member; unknown or badly typed entries keep their defaults and are reported
    /// in problems (one text each).
    static AdSimConfig FromJson(const nlohmann::json& member, std::vector<std::string>& problems);
};

/// What the simulated SDK has on screen, for the game to draw.
struct AdSimScreen {
    bool bannerVisible = false;                                  ///< the banner strip is up
    AdBannerPosition bannerPosition = AdBannerPosition::Bottom;  ///< where it is
    std::optional<std::string> fullScreenType;                   ///< the full-screen ad up, if any
    double fullScreenSecondsLeft = 0;                            ///< its countdown
};

class SimAdSdk : public AdSdk {
  public:
    /// now: the engine's real time in seconds; reachable: whether the device has a network.
    SimAdSdk(AdSimConfig config, std::function<double()> now, std::function<bool()> reachable);

    /// Full-screen ads close by themselves after showSeconds (headless) or wait for Close.
    void SetClosesByItself(bool closes) { closesByItself_ = closes; }
    /// Delivers the events that are due, in order.
    void Pump();
    /// The player pressed the full-screen ad's close button.
    void Close();
    /// What is on screen now.
    AdSimScreen Screen() const;

    void Init() override;
    void SetUserSubjectToGdpr(AdPrivacyStatus status) override { gdpr_ = status; }
    void SetConsent(AdPrivacyStatus status) override { consent_ = status; }
    void SetAgeRestrictedUser(AdPrivacyStatus status) override { ageRestricted_ = status; }
    /// The three privacy statuses as last set (gdpr, consent, age-restricted).
    std::vector<AdPrivacyStatus> PrivacyStatuses() const {
        return {gdpr_, consent_, ageRestricted_};
    }

    bool IsBannerReady(const std::string& tag) override { return Ready("banner", tag); }
    void RequestBannerSmart(const std::string& tag) override { Load("banner", tag); }
    void ShowBanner(const std::string& tag, AdBannerPosition position) override;
    void HideBanner(const std::string& tag) override;

    void LoadInterstitial(const std::string& tag) override { Load("static_interstitial", tag); }
    bool IsInterstitialReady(const std::string& tag) override {
        return Ready("static_interstitial", tag);
    }
    void ShowInterstitial(const std::string& tag) override { Show("static_interstitial", tag); }

    void LoadVideo(const std::string& tag) override { Load("video_interstitial", tag); }
    bool IsVideoReady(const std::string& tag) override { return Ready("video_interstitial", tag); }
    void ShowVideo(const std::string& tag) override { Show("video_interstitial", tag); }

    void LoadRewardedVideo(const std::string& tag) override {
        Load("rewarded_video_interstitial", tag);
    }
    bool IsRewardedVideoReady(const std::string& tag) override {
        return Ready("rewarded_video_interstitial", tag);
    }
    void ShowRewardedVideo(const std::string& tag) override {
        Show("rewarded_video_interstitial", tag);
    }

    void AddListener(AdSdkListener* listener) override;
    void RemoveListener(AdSdkListener* listener) override;

  private:
    using Delivery = std::function<void(AdSdkListener&)>;
    struct Pending {
        double due;
        long order;
        std::function<void()> run;
    };
    struct Showing {
        std::string adType;
        std::string tag;
        double closesAt;
        bool rewardSent = false;
    };

    void At(double due, std::function<void()> run);
    void Raise(const Delivery& delivery);
    bool Ready(const std::string& adType, const std::string& tag) const;
    void Load(const std::string& adType, const std::string& tag);
    void Show(const std::string& adType, const std::string& tag);
    void CloseShowing();
    void SendReward(Showing& showing);
    AdEvent EventOf(const std::string& adType, const std::string& tag) const;
    AdEvent Failure(const std::string& adType, const std::string& tag, int code,
                    const std::string& message) const;

    AdSimConfig config_;
    std::function<double()> now_;
    std::function<bool()> reachable_;
    bool closesByItself_ = true;
    bool configured_ = false;
    AdPrivacyStatus gdpr_ = AdPrivacyStatus::Undetermined;
    AdPrivacyStatus consent_ = AdPrivacyStatus::Undetermined;
    AdPrivacyStatus ageRestricted_ = AdPrivacyStatus::Undetermined;
    std::map<std::string, bool> loaded_;   // key: ad type + "|" + tag
    std::map<std::string, bool> loading_;  // a load in flight
    bool bannerVisible_ = false;
    AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;
    std::optional<Showing> showing_;
    std::vector<Pending> pending_;
    long nextOrder_ = 0;
    std::vector<AdSdkListener*> listeners_;
};

}  // namespace platform::sim
