// The ad mediation SDK as the game uses it: initialise, the three privacy statuses, a banner,
// static and video interstitials and rewarded videos by placement tag, and the SDK's events.
// Events arrive later, on the main thread, in the order a real SDK sends them (will display,
// did display, then closed; a reward validation where the network sends one). The desktop has
// no mediation SDK: src/platform/sim/SimAdSdk is the one implementation, configured by sim.json.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A privacy status: not set, or set to false or true.
enum class AdPrivacyStatus { Undetermined, False, True };

/// Where a banner is shown.
enum class AdBannerPosition { Top, Bottom, Custom };

/// An error the SDK reports: a code, a message and sub-errors grouped by a text key.
struct AdError {
    int code = 0;                                           ///< the SDK's error code
    std::string message;                                    ///< what went wrong
    std::map<std::string, std::vector<AdError>> subErrors;  ///< per network, in key order
};

/// What an ad event carries.
struct AdEvent {
    std::string adType;            ///< "banner", "static_interstitial", "video_interstitial", ...
    std::string message;           ///< free text from the SDK
    std::string tag;               ///< the placement tag of the request
    std::optional<AdError> error;  ///< set on failures
};

/// A reward validation record.
struct AdReward {
    std::string eventId;                                   ///< the validation's id
    std::string rewardName;                                ///< the reward's name ("Coins")
    int rewardAmount = 0;                                  ///< the reward's amount
    std::string location;                                  ///< where the ad was shown
    std::string tag;                                       ///< the placement tag
    bool isValid = false;                                  ///< the network validated the reward
    nlohmann::json customJson = nlohmann::json::object();  ///< the network's own data
};

/// Receives the SDK's events; every call comes on the main thread.
class AdSdkListener {
  public:
    virtual ~AdSdkListener() = default;
    virtual void OnConfigLoaded() = 0;
    virtual void OnConfigFailed(const AdError& error) = 0;
    virtual void OnAdAvailable(const AdEvent& e) = 0;
    virtual void OnAdNotAvailable(const AdEvent& e) = 0;
    virtual void OnAdWillDisplay(const AdEvent& e) = 0;
    virtual void OnAdDidDisplay(const AdEvent& e) = 0;
    virtual void OnAdDidFailToDisplay(const AdEvent& e) = 0;
    virtual void OnAdClicked(const AdEvent& e) = 0;
    virtual void OnAdClosed(const AdEvent& e) = 0;
    virtual void OnAdError(const AdEvent& e) = 0;
    virtual void OnRewardValidated(const AdReward& reward) = 0;
};

/// The SDK. Readiness queries answer at once; loads, shows and configuration answer later
/// through the listeners.
class AdSdk {
  public:
    virtual ~AdSdk() = default;

    /// Starts the SDK; the configuration answer comes through OnConfigLoaded/OnConfigFailed.
    virtual void Init() = 0;
    /// The user is subject to GDPR.
    virtual void SetUserSubjectToGdpr(AdPrivacyStatus status) = 0;
    /// The user gave consent.
    virtual void SetConsent(AdPrivacyStatus status) = 0;
    /// The user is age-restricted.
    virtual void SetAgeRestrictedUser(AdPrivacyStatus status) = 0;

    /// A banner is loaded for tag.
    virtual bool IsBannerReady(const std::string& tag) = 0;
    /// Loads a banner of the smart size (full width, height by screen size) for tag.
    virtual void RequestBannerSmart(const std::string& tag) = 0;
    /// Shows the loaded banner at position.
    virtual void ShowBanner(const std::string& tag, AdBannerPosition position) = 0;
    /// Hides the banner; the SDK reports it closed.
    virtual void HideBanner(const std::string& tag) = 0;

    /// Loads a static interstitial.
    virtual void LoadInterstitial(const std::string& tag) = 0;
    /// A static interstitial is loaded.
    virtual bool IsInterstitialReady(const std::string& tag) = 0;
    /// Shows the loaded static interstitial.
    virtual void ShowInterstitial(const std::string& tag) = 0;

    /// Loads a video interstitial.
    virtual void LoadVideo(const std::string& tag) = 0;
    /// A video interstitial is loaded.
    virtual bool IsVideoReady(const std::string& tag) = 0;
    /// Shows the loaded video interstitial.
    virtual void ShowVideo(const std::string& tag) = 0;

    /// Loads a rewarded video.
    virtual void LoadRewardedVideo(const std::string& tag) = 0;
    /// A rewarded video is loaded.
    virtual bool IsRewardedVideoReady(const std::string& tag) = 0;
    /// Shows the loaded rewarded video.
    virtual void ShowRewardedVideo(const std::string& tag) = 0;

    /// Adds a listener (not owned; remove it before it goes).
    virtual void AddListener(AdSdkListener* listener) = 0;
    /// Removes a listener; nothing when absent.
    virtual void RemoveListener(AdSdkListener* listener) = 0;
};

}  // namespace platform
