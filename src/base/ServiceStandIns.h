// Stand-ins for the locator's services whose back ends are not part of the game yet: every
// request is answered by doing nothing (analytics still writes its debug line, a pull is
// reported as failed), and the first request of each kind in a run writes one line to the
// debug log saying so.
#pragma once

#include <string>

#include "base/AdAdapter.h"
#include "base/Analytics.h"
#include "base/AppleAccount.h"
#include "base/DataSync.h"
#include "base/FacebookAccount.h"
#include "base/HelpMail.h"
#include "base/InterstitialPacing.h"
#include "base/RaceReplays.h"
#include "base/RecordBoards.h"
#include "base/RewardedVideos.h"
#include "base/VersionUpdate.h"

class AdStandIn : public AdAdapter, public InterstitialPacing, public RewardedVideos {
  public:
    /// Ignored; logs "Ads: no ad service yet; banner request ignored" the first time.
    void ShowBannter(bool is_show, BannerPosition position) override;
    /// Ignored; logs "Ads: no ad service yet; interstitial request ignored" the first time.
    void ShowInterstitialOrVideoAtGameOver() override;
    /// Nothing is ever ready.
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override { ShowInterstitialOrVideoAtGameOver(); }
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override { ShowInterstitialOrVideoAtGameOver(); }
    /// Ignored; logs "Ads: no ad service yet; video request ignored" the first time.
    void ShowRewardBasedVideo() override;
    void RequestVideo() override {}
    bool isVideoReward() override { return false; }
    void ShowVideoAds() override { ShowRewardBasedVideo(); }

  private:
    bool bannerNoted_ = false;
    bool interstitialNoted_ = false;
    bool videoNoted_ = false;
};

class AnalyticsStandIn : public Analytics {
  public:
    /// Writes "LogScreen: " + name; the first event also logs that no analytics back end is
    /// connected.
    void LogScreen(const std::string& name) override;

  private:
    bool noted_ = false;
};

class FacebookStandIn : public FacebookAccount {
  public:
    /// False: there is no platform to initialise.
    bool IsInitialized() const override { return false; }
    /// Raises LoginFailCallBack; logs "Facebook: no Facebook service yet; login failed" the
    /// first time.
    void PerformLogin() override;
    /// Calls back with null; notes the missing service the first time.
    void PullUserInfo(std::function<void(const OrvFacebookUser*)> callback) override;
    /// False.
    bool IsUserLogin() const override { return false; }
    /// Runs the callback (there is nothing to log out of).
    void PerformFacebookLogout(std::function<void()> callback) override;

  private:
    void Note();
    bool noted_ = false;
};

class AppleStandIn : public AppleAccount {
  public:
    /// False: no Sign in with Apple without its service.
    bool IsCurrentPlatformSupported() const override { return false; }
    /// False.
    bool IsUserSiginin() const override { return false; }
    /// Calls back with none; logs "Apple: no Sign in with Apple service yet; sign-in failed"
    /// the first time.
    void ClickToSignin(SigninCallback callback) override;
    std::string UserId() const override { return ""; }
    std::string UserEmail() const override { return ""; }
    /// Ignored.
    void UserEmail(const std::string&) override {}
    std::string NickName() const override { return ""; }
    /// Ignored.
    void NickName(const std::string&) override {}
    /// Nothing is stored.
    void ClearUserId() override {}
    /// Nothing to deliver.
    void Update() override {}

  private:
    bool noted_ = false;
};

class DataSyncStandIn : public DataSync {
  public:
    /// Nothing is pulled: logs that there is no data sync (the first time) and raises onFialed,
    /// so the start goes on with the local data.
    void PullDataFromServer() override;

  private:
    bool noted_ = false;
};

class HelpMailStandIn : public HelpMail {
  public:
    /// Nothing to prepare.
    void Initialize() override {}
    /// No mail is composed; logs that there is no help mail service the first time.
    void SendMail(const std::string& subject, const std::string& moreBody) override;

  private:
    bool noted_ = false;
};

class RaceReplaysStandIn : public RaceReplays {
  public:
    /// False: no run is recorded without the replay service; logs so the first time.
    bool CanWatchLastRun() const override;
    /// Nothing is played; logs that there is no replay service the first time.
    void WatchLastRun() override;
    /// False.
    bool ShowingReplay() const override { return false; }

  private:
    mutable bool noted_ = false;
};

class RecordBoardsStandIn : public RecordBoards {
  public:
    /// None: there are no boards without the game server's services.
    std::optional<BoardCopy> Board(int, int) const override { return std::nullopt; }
    /// Nothing is fetched; logs that there are no boards the first time.
    void Refresh(int stage, int car) override;
    bool Fetching(int, int) const override { return false; }
    std::optional<int> StageRank(int) const override { return std::nullopt; }
    /// Answers at once that there is no record to race.
    void RaceTheRecord(int stage, int car, std::function<void(RecordRaceAnswer)> done) override;
    long long Now() const override { return 0; }

  private:
    bool noted_ = false;
};

class VersionUpdateStandIn : public VersionUpdate {
  public:
    /// The version file is not checked; logs so the first time.
    void InitAndExecute() override;

  private:
    bool noted_ = false;
};
