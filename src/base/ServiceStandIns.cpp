#include "base/ServiceStandIns.h"

#include <string>

#include "platform/log.h"

namespace {
void NoteOnce(bool& noted, const std::string& line) {
    if (noted) return;
    noted = true;
    platform::Log::Debug(line);
}
}  // namespace

void AdStandIn::ShowBannter(bool, BannerPosition) {
    NoteOnce(bannerNoted_, "Ads: no ad service yet; banner request ignored");
}

// ShowInterstitial and ShowInterstialVideo forward here, so all three share one notice.
void AdStandIn::ShowInterstitialOrVideoAtGameOver() {
    NoteOnce(interstitialNoted_, "Ads: no ad service yet; interstitial request ignored");
}

void AdStandIn::ShowRewardBasedVideo() {
    NoteOnce(videoNoted_, "Ads: no ad service yet; video request ignored");
}

void AnalyticsStandIn::LogScreen(const std::string& name) {
    NoteOnce(noted_, "Analytics: no analytics service yet; events go to the debug log only");
    // Written outside NoteOnce because every event needs its line; on the first event the notice
    // comes before it.
    platform::Log::Debug("LogScreen: " + name);
}

void FacebookStandIn::Note() {
    NoteOnce(noted_, "Facebook: no Facebook service yet; login failed");
}

void FacebookStandIn::PerformLogin() {
    Note();
    LoginFailCallBack.Invoke();
}

void FacebookStandIn::PullUserInfo(std::function<void(const OrvFacebookUser*)> callback) {
    Note();
    if (callback) callback(nullptr);
}

// Running the callback lets the caller's steps after logout go ahead.
void FacebookStandIn::PerformFacebookLogout(std::function<void()> callback) {
    if (callback) callback();
}

void AppleStandIn::ClickToSignin(SigninCallback callback) {
    NoteOnce(noted_, "Apple: no Sign in with Apple service yet; sign-in failed");
    if (callback) callback(std::nullopt);
}

void DataSyncStandIn::PullDataFromServer() {
    NoteOnce(noted_, "Sync: no data sync yet; the pull fails and the local data stays");
    // The list is static in DataSync, so listeners need no pointer to this object.
    onFialed.Invoke();
}

void HelpMailStandIn::SendMail(const std::string&, const std::string&) {
    NoteOnce(noted_, "Help: no help mail service yet; no support mail is composed");
}

void VersionUpdateStandIn::InitAndExecute() {
    NoteOnce(noted_, "Version: no version run yet; the version file is not checked");
}

// Shares its flag with WatchLastRun, so whichever is called first logs; the flag is mutable
// because this method is const.
bool RaceReplaysStandIn::CanWatchLastRun() const {
    NoteOnce(noted_, "Replays: no replay service yet; there is no run to watch");
    return false;
}

void RaceReplaysStandIn::WatchLastRun() {
    NoteOnce(noted_, "Replays: no replay service yet; there is no run to watch");
}

void RecordBoardsStandIn::Refresh(int, int) {
    NoteOnce(noted_, "Boards: no game server boards in this run");
}

void RecordBoardsStandIn::RaceTheRecord(int stage, int car,
                                        std::function<void(RecordRaceAnswer)> done) {
    // Called only for its one-time notice; the answer below is the same for any stage and car.
    Refresh(stage, car);
    if (done) done({false, "txt-records-never"});
}
