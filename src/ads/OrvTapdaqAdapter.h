// The adapter over the ad mediation SDK: initialises it with the privacy statuses, loads a
// banner, a static interstitial and a rewarded video once it is configured (a video
// interstitial when one is first asked for), all under one placement tag, shows them when
// asked, turns the SDK's events into four class-wide notifications and retries after
// failures. One component for the app's lifetime, on the locator's "TapdaqAdapterService".
#pragma once

#include <functional>
#include <string>

#include "base/AdAdapter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/ads.h"

class OrvTapdaqAdapter : public engine::Component,
                         public AdAdapter,
                         public platform::AdSdkListener {
  public:
    /// The ad types the SDK's events carry.
    static inline const std::string BANNER_TYPE = "banner";
    static inline const std::string INTERSTITIAL_TYPE = "static_interstitial";
    static inline const std::string VIDEO_TYPE = "rewarded_video_interstitial";

    /// A banner loaded (true); failed to load, closed or was withdrawn (false).
    static inline engine::Event<bool> onBannerOpened;
    /// The banner came on the screen (true) or left it (false). Unlike onBannerOpened, which
    /// tells of loads, this follows what the player sees: the room kept for the banner
    /// follows it.
    static inline engine::Event<bool> onBannerShown;
    /// A rewarded video became available (true) or failed to load (false).
    static inline engine::Event<bool> OnVideoLoad;
    /// The SDK validated a reward as valid.
    static inline engine::Event<> OnVideoRewarded;
    /// A rewarded video is over: true when it earned its reward.
    static inline engine::Event<bool> OnPlayVideoComplete;

    /// The SDK the adapter drives (set by whoever creates it, before its first frame).
    platform::AdSdk* sdk = nullptr;
    /// Whether the device reports any network (set with the SDK).
    std::function<bool()> reachable;

    /// Placement tag of every request.
    std::string placementTag = "default";
    /// Where the banner is shown.
    BannerPosition bannerPosition = BannerPosition::bottom;
    /// The adapter told the SDK to show the banner since the last request to hide it.
    bool isCallBannerShow = false;
    /// The banner was hidden only to be shown again; the next closed event shows it.
    bool isSwitchingPos = false;
    /// The SDK failed to load its configuration; initialisation is retried.
    bool isCantLoadConfig = false;
    /// An initialisation is under way.
    bool isIniting = false;
    /// The rewarded video on screen (or just closed) was validated as rewarded.
    bool isVideoReceivedRewarded = false;
    /// The 1 s wait after a rewarded video closed without validation.
    engine::RoutineHandle corWaitReward;

    /// A screen currently wants the banner on screen.
    bool is_state_show() const { return isStateShow_; }
    void is_state_show(bool value) { isStateShow_ = value; }
    /// The banner state last announced through onBannerOpened.
    bool isBannerOpen() const { return isBannerOpen_; }
    /// The SDK was told to show the banner and not told to hide it since.
    bool isBannerShown() const { return isBannerShown_; }
    /// The edge the shown banner sits on (meaningful while isBannerShown).
    BannerPosition shownBannerPosition() const { return shownPosition_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Initialises the SDK and sets the privacy statuses.
    void Initialize();
    void ShowBannter(bool is_show, BannerPosition position) override;
    /// Shows the banner if loaded, else requests one.
    void ShowBanner();
    /// Requests a smart-size banner if none is loaded.
    void RequestBanner();
    /// Hides the banner; no flag changes.
    void HideBanner();
    /// Hides the banner, announces it closed, forgets that a screen wants it.
    void DestroyBanner();
    /// Loads a static interstitial.
    void RequestInterstitial();
    bool IsInsterstitailAvailable() override;
    void ShowInterstitial() override;
    /// Loads a video interstitial.
    void RequestInterstitialVideo();
    bool IsInterstialVideoLoaded() override;
    void ShowInterstialVideo() override;
    /// Loads a rewarded video.
    void RequestRewardBasedVideo();
    /// A rewarded video is ready.
    bool IsVideoLoaded();
    void ShowRewardBasedVideo() override;
    /// Asks the background music player to resume, if one exists.
    void ResetGameSound();
    void LoadStaticInterstitial();
    void LoadVideoInterstitial();
    void LoadRewardedVideoInterstitial();
    /// Announces the banner state: stores it, then raises onBannerOpened.
    void InvokeBannerOpen(bool open);
    /// A valid reward: the flag, then OnVideoRewarded.
    void InvokeRewardCallBack();
    /// The error's code, " - ", its message, then each sub-error group on lines of its own.
    static std::string stringifyError(const platform::AdError& error);

    // The SDK's events.
    void OnConfigLoaded() override;
    void OnConfigFailed(const platform::AdError& error) override;
    void OnAdAvailable(const platform::AdEvent& e) override;
    void OnAdNotAvailable(const platform::AdEvent& e) override;
    void OnAdWillDisplay(const platform::AdEvent& e) override;
    void OnAdDidDisplay(const platform::AdEvent& e) override;
    void OnAdDidFailToDisplay(const platform::AdEvent& e) override;
    void OnAdClicked(const platform::AdEvent& e) override;
    void OnAdClosed(const platform::AdEvent& e) override;
    void OnAdError(const platform::AdEvent& e) override;
    void OnRewardValidated(const platform::AdReward& reward) override;

  private:
    engine::Routine WaitReward();
    static std::string ErrorText(const platform::AdEvent& e);
    bool Reachable() const { return reachable ? reachable() : true; }
    void SetBannerShown(bool shown);

    bool isStateShow_ = false;
    bool isBannerOpen_ = false;
    bool isBannerShown_ = false;
    BannerPosition shownPosition_ = BannerPosition::bottom;  // where the shown banner is
    bool listening_ = false;
    bool rewardedShown_ = false;  // a rewarded video this adapter asked the SDK to show
};
