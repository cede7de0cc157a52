/*
 * Drives the ad SDK through a cycle of load, show and closed event, with the SDK's callbacks
 * moving each step on. Initialize registers the listener and starts the SDK; the configuration
 * result then either requests the first ads or leaves a flag that makes Update try again. For
 * banners, isStateShow_ records that a screen wants one, so a load that finishes late can still
 * show it. A rewarded video ends in one result, sent when it closes or after a short wait for its
 * validation.
 */
#include "ads/OrvTapdaqAdapter.h"

#include "ads/GameMusic.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/log.h"

namespace {

platform::AdBannerPosition ToSdk(BannerPosition position) {
    switch (position) {
        case BannerPosition::top:
            return platform::AdBannerPosition::Top;
        case BannerPosition::custom:
            return platform::AdBannerPosition::Custom;
        case BannerPosition::bottom:
            break;
    }
    // Reached for bottom and for a value outside the enum.
    return platform::AdBannerPosition::Bottom;
}

std::string Placement(const platform::AdEvent& e) {
    return "Type: " + e.adType + " - Tag: " + e.tag;
}

constexpr float kBannerRetrySeconds = 80;
constexpr float kBannerReshowSeconds = 0.5f;
constexpr float kInterstitialReloadSeconds = 1;
constexpr double kRewardGraceSeconds = 1;

}  // namespace

// ---- start-up and configuration

void OrvTapdaqAdapter::Start() {
    Initialize();
}

void OrvTapdaqAdapter::OnEnable() {
    // listening_ pairs each AddListener with one RemoveListener. With no SDK yet it stays false,
    // which lets Initialize register later.
    if (sdk && !listening_) sdk->AddListener(this);
    listening_ = sdk != nullptr;
}

void OrvTapdaqAdapter::OnDisable() {
    if (sdk && listening_) sdk->RemoveListener(this);
    listening_ = false;
}

void OrvTapdaqAdapter::OnDestroy() {
    // Does nothing more if OnDisable has already run, because listening_ is then false.
    OnDisable();
}

void OrvTapdaqAdapter::Initialize() {
    if (!sdk) return;
    if (!listening_) OnEnable();  // the SDK may have been handed in after the first enable
    // Set before Init so that a configuration result arriving during the call can clear it. Until
    // a result comes, it keeps Update from starting another initialisation.
    isIniting = true;
    sdk->Init();
    sdk->SetUserSubjectToGdpr(platform::AdPrivacyStatus::True);
    sdk->SetConsent(platform::AdPrivacyStatus::True);
    sdk->SetAgeRestrictedUser(platform::AdPrivacyStatus::True);
}

void OrvTapdaqAdapter::Update() {
    // Development aid: B flips the announced banner state.
    if (const engine::Input* input = engine::Input::Of(engine());
        input && input->GetKeyDown(engine::Key::B))
        InvokeBannerOpen(!isBannerOpen_);
    // isCantLoadConfig stays set until a configuration loads, so without the isIniting test this
    // would initialise again on every frame. After a failure, the retry comes on the first frame
    // with a network.
    if (isCantLoadConfig && !isIniting && Reachable()) Initialize();
}

void OrvTapdaqAdapter::OnConfigLoaded() {
    platform::Log::Debug("LoadedConfig");
    isCantLoadConfig = false;
    isIniting = false;
    RequestInterstitial();
    RequestRewardBasedVideo();
    RequestBanner();
}

void OrvTapdaqAdapter::OnConfigFailed(const platform::AdError& error) {
    platform::Log::Debug("FailedToLoadConfig: " + stringifyError(error));
    isCantLoadConfig = true;
    isIniting = false;
}

// ---- banner

void OrvTapdaqAdapter::ShowBannter(bool is_show, BannerPosition position) {
    // Withdrawing the banner also clears isStateShow_, so a load that finishes later is announced
    // but not shown.
    if (!is_show) {
        HideBanner();
        isCallBannerShow = false;
        isStateShow_ = false;
        return;
    }
    if (!OrvGameData::Instance()->appConfigurationData.isBannerEnabled) {
        DestroyBanner();
        return;
    }
    // Set before the banner is shown: if none is loaded, ShowBanner only requests one, and
    // OnAdAvailable shows it because of this flag.
    isStateShow_ = true;
    // The banner is already up, so it is hidden first and shown anew. Going from bottom to top,
    // bannerPosition becomes top, the banner is hidden, and its closed event schedules ShowBanner
    // 0.5 s later, which passes Top to the SDK.
    if (isCallBannerShow) {
        isSwitchingPos = true;
        bannerPosition = position;
        HideBanner();  // shown again on the closed event
        return;
    }
    isSwitchingPos = position != bannerPosition;
    bannerPosition = position;
    if (isSwitchingPos) {
        HideBanner();
    } else {
        ShowBanner();
    }
}

void OrvTapdaqAdapter::ShowBanner() {
    if (!sdk) return;
    if (!sdk->IsBannerReady(placementTag)) {
        RequestBanner();
        return;
    }
    isCallBannerShow = true;
    sdk->ShowBanner(placementTag, ToSdk(bannerPosition));
    SetBannerShown(true);
}

void OrvTapdaqAdapter::RequestBanner() {
    if (sdk && !sdk->IsBannerReady(placementTag)) sdk->RequestBannerSmart(placementTag);
}

void OrvTapdaqAdapter::HideBanner() {
    if (sdk) sdk->HideBanner(placementTag);
    SetBannerShown(false);
}

// Announces only real changes: a repeated hide is dropped, and so is a repeated show at the same
// edge.
void OrvTapdaqAdapter::SetBannerShown(bool shown) {
    // Shown again at another edge is news too: the room moves with the banner.
    if (shown == isBannerShown_ && (!shown || shownPosition_ == bannerPosition)) return;
    // State and edge are stored before the event is raised, because the banner canvas reads
    // shownBannerPosition from inside its handler.
    isBannerShown_ = shown;
    shownPosition_ = bannerPosition;
    onBannerShown.Invoke(shown);
}

void OrvTapdaqAdapter::DestroyBanner() {
    HideBanner();
    InvokeBannerOpen(false);
    isStateShow_ = false;
}

void OrvTapdaqAdapter::InvokeBannerOpen(bool open) {
    isBannerOpen_ = open;
    onBannerOpened.Invoke(open);
}

// ---- static and video interstitials

void OrvTapdaqAdapter::RequestInterstitial() {
    if (sdk) sdk->LoadInterstitial(placementTag);
}

// The question has a side effect: a miss starts a load, so that a later call can succeed. A true
// result also means sdk is not null, which ShowInterstitial relies on.
bool OrvTapdaqAdapter::IsInsterstitailAvailable() {
    if (sdk && sdk->IsInterstitialReady(placementTag)) return true;
    RequestInterstitial();
    return false;
}

void OrvTapdaqAdapter::ShowInterstitial() {
    if (IsInsterstitailAvailable()) {
        sdk->ShowInterstitial(placementTag);
    } else {
        RequestInterstitial();
    }
}

void OrvTapdaqAdapter::RequestInterstitialVideo() {
    if (sdk) sdk->LoadVideo(placementTag);
}

// Works as the static check does: a miss requests a video interstitial, and true guarantees an
// SDK.
bool OrvTapdaqAdapter::IsInterstialVideoLoaded() {
    if (sdk && sdk->IsVideoReady(placementTag)) return true;
    RequestInterstitialVideo();
    return false;
}

void OrvTapdaqAdapter::ShowInterstialVideo() {
    if (IsInterstialVideoLoaded()) {
        sdk->ShowVideo(placementTag);
        return;
    }
    if (sdk) sdk->LoadRewardedVideo(placementTag);
    ResetGameSound();
}

// ---- rewarded video

void OrvTapdaqAdapter::RequestRewardBasedVideo() {
    if (sdk) sdk->LoadRewardedVideo(placementTag);
}

// Unlike the two interstitial checks, this one requests nothing on a miss.
bool OrvTapdaqAdapter::IsVideoLoaded() {
    return sdk && sdk->IsRewardedVideoReady(placementTag);
}

void OrvTapdaqAdapter::ShowRewardBasedVideo() {
    if (IsVideoLoaded()) {
        // Set before the SDK call, so that a closed event is recognised as belonging to this
        // adapter however soon it comes.
        rewardedShown_ = true;
        sdk->ShowRewardedVideo(placementTag);
        return;
    }
    RequestRewardBasedVideo();
    ResetGameSound();  // no video will play: a caller that paused the music gets it back
}

void OrvTapdaqAdapter::ResetGameSound() {
    ResumeBackgroundMusic();
}

void OrvTapdaqAdapter::LoadStaticInterstitial() {
    platform::Log::Debug("LoadStaticInterstitial");
    RequestInterstitial();
}

void OrvTapdaqAdapter::LoadVideoInterstitial() {
    platform::Log::Debug("LoadVideoInterstitial");
    RequestInterstitialVideo();
}

void OrvTapdaqAdapter::LoadRewardedVideoInterstitial() {
    platform::Log::Debug("LoadRewardedVideoInterstitial");
    RequestRewardBasedVideo();
}

// The flag is set first, so handlers of OnVideoRewarded already see it, and the closed event or
// the pending wait reports true.
void OrvTapdaqAdapter::InvokeRewardCallBack() {
    isVideoReceivedRewarded = true;
    OnVideoRewarded.Invoke();
}

// Gives a validation that follows the closed event time to arrive. The flag is read after the
// wait: closed at 0 s and validated at 0.4 s reports true at 1 s, while no validation by then
// reports false.
engine::Routine OrvTapdaqAdapter::WaitReward() {
    co_await engine::WaitForSecondsRealtime{kRewardGraceSeconds};
    OnPlayVideoComplete.Invoke(isVideoReceivedRewarded);
}

// ---- the SDK's ad events

void OrvTapdaqAdapter::OnAdAvailable(const platform::AdEvent& e) {
    platform::Log::Debug("AdAvailable " + Placement(e));
    if (e.adType == BANNER_TYPE) {
        if (isStateShow_) ShowBanner();
        InvokeBannerOpen(true);  // announced also when no screen wants it and it stays hidden
    } else if (e.adType == VIDEO_TYPE) {
        OnVideoLoad.Invoke(true);
    }
}

void OrvTapdaqAdapter::OnAdNotAvailable(const platform::AdEvent& e) {
    platform::Log::Debug("AdNotAvailable: " + ErrorText(e));
    if (e.adType == BANNER_TYPE) {
        InvokeBannerOpen(false);
        // After a failed configuration no retry is scheduled here, since OnConfigLoaded requests
        // the banner once initialisation succeeds.
        if (!isCantLoadConfig) Invoke(&OrvTapdaqAdapter::RequestBanner, kBannerRetrySeconds);
    } else if (e.adType == VIDEO_TYPE) {
        OnVideoLoad.Invoke(false);
    }
}

void OrvTapdaqAdapter::OnAdWillDisplay(const platform::AdEvent& e) {
    platform::Log::Debug("AdWillDisplayType: " + e.adType + " - Tag: " + e.tag);
    if (e.adType != VIDEO_TYPE) return;
    // Each rewarded video starts unrewarded, so an earlier validation cannot count for it.
    isVideoReceivedRewarded = false;
    corWaitReward = {};  // a wait still pending is not stopped
}

void OrvTapdaqAdapter::OnAdDidDisplay(const platform::AdEvent& e) {
    platform::Log::Debug("AdDidDisplay " + Placement(e));
}

void OrvTapdaqAdapter::OnAdDidFailToDisplay(const platform::AdEvent& e) {
    platform::Log::Debug("AdDidFailToDisplay: " + ErrorText(e));
}

void OrvTapdaqAdapter::OnAdClicked(const platform::AdEvent& e) {
    platform::Log::Debug("AdClicked " + Placement(e));
}

void OrvTapdaqAdapter::OnAdClosed(const platform::AdEvent& e) {
    platform::Log::Debug("AdClosed " + Placement(e));
    if (e.adType == BANNER_TYPE) {
        InvokeBannerOpen(false);
        // The flag is used up here, so one switch leads to one new showing; a banner closed for
        // another reason stays closed.
        if (isSwitchingPos) {
            Invoke(&OrvTapdaqAdapter::ShowBanner, kBannerReshowSeconds);
            isSwitchingPos = false;
        }
    } else if (e.adType == INTERSTITIAL_TYPE) {
        Invoke(&OrvTapdaqAdapter::RequestInterstitial, kInterstitialReloadSeconds);
    } else if (e.adType == VIDEO_TYPE) {
        if (!rewardedShown_) return;  // not a video this adapter showed: no result to report
        rewardedShown_ = false;
        // A validation that came before the close needs no wait, so the result goes out at once.
        if (isVideoReceivedRewarded) {
            OnPlayVideoComplete.Invoke(true);
            return;
        }
        // Replaces a wait still held in the handle, so that it does not report a second result.
        if (corWaitReward) StopRoutine(corWaitReward);
        corWaitReward = StartRoutine(WaitReward());
    }
}

void OrvTapdaqAdapter::OnAdError(const platform::AdEvent& e) {
    platform::Log::Debug("AdError: " + ErrorText(e));
}

void OrvTapdaqAdapter::OnRewardValidated(const platform::AdReward& reward) {
    platform::Log::Debug(std::string("RewardVideoValidated isValud: ") +
                         (reward.isValid ? "True" : "False") + " - name: " + reward.rewardName +
                         " - Tag: " + reward.tag +
                         " - amount: " + std::to_string(reward.rewardAmount) +
                         " - CustomJson: " + reward.customJson.dump());
    // An invalid reward is only logged; the flag stays as it was, and without a valid one the
    // video ends as unrewarded.
    if (reward.isValid) InvokeRewardCallBack();
}

// ---- error text

std::string OrvTapdaqAdapter::stringifyError(const platform::AdError& error) {
    // Code 7, "No ad", with a group "net" holding code 2, "Timeout", gives three lines: "7 - No
    // ad", "net" and "2 - Timeout". Groups inside a sub-error are not followed.
    std::string text = std::to_string(error.code) + " - " + error.message;
    for (const auto& [key, errors] : error.subErrors) {
        text += "\n" + key;
        for (const platform::AdError& sub : errors)
            text.append("\n").append(std::to_string(sub.code)).append(" - ").append(sub.message);
    }
    return text;
}

std::string OrvTapdaqAdapter::ErrorText(const platform::AdEvent& e) {
    // An event without an error object still gives text, from its own message.
    return e.error ? stringifyError(*e.error) : e.message;
}
