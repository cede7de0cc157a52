/*
 * Runs the offer of coins for a rewarded video, from showing the button to paying out. While
 * enabled, the component listens to the video listener's results and to the adapter's availability
 * notice. A press sets started_ and asks for the video, a validation then sets isReward, and the
 * success result pays only when both are set. The two flags keep results of videos started
 * elsewhere from paying here.
 */
#include "ads/OrvCoinVideoReward.h"

#include <string>

#include "ads/AdsNetwork.h"
#include "ads/OrvTapdaqAdapter.h"
#include "ads/OrvTapdaqListener.h"
#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/GameObject.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"

namespace {

// Adding and removing build the same three callbacks in the same order, so OnDisable takes out
// exactly what OnEnable put in.
void Register(OrvCoinVideoReward* self, bool add) {
    auto success = VideoAction::Of(self, &OrvCoinVideoReward::OnSuccess);
    auto failed = VideoAction::Of(self, &OrvCoinVideoReward::OnFailed);
    auto rewarded = VideoAction::Of(self, &OrvCoinVideoReward::OnReward);
    if (add) {
        OrvTapdaqListener::AddVideoCallBack(success, failed, rewarded);
    } else {
        OrvTapdaqListener::RemoveVideoCallBack(success, failed, rewarded);
    }
}

RewardedVideos* Videos() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    return system->tapdaqVideoRequestService;
}

}  // namespace

void OrvCoinVideoReward::OnEnable() {
    Register(this, true);
    OrvTapdaqAdapter::OnVideoLoad.Add(this, &OrvCoinVideoReward::OnVideoLoad);
    // Availability notices raised while disabled were missed, so the present state is asked for.
    RefreshVideoLoad();
}

void OrvCoinVideoReward::OnDisable() {
    Register(this, false);
    OrvTapdaqAdapter::OnVideoLoad.Remove(this, &OrvCoinVideoReward::OnVideoLoad);
}

void OrvCoinVideoReward::SetButtonVisible(bool visible) {
    if (engine::GameObject* button = btVideoPack.get())
        OrvGameExtension::SetActiveOp(button, visible);
}

void OrvCoinVideoReward::RefreshVideoLoad() {
    RewardedVideos* videos = Videos();
    SetButtonVisible(videos && videos->isVideoReward());
}

void OrvCoinVideoReward::OnVideoLoad(bool isLoad) {
    SetButtonVisible(isLoad);
}

void OrvCoinVideoReward::OnPlayVideo(engine::GameObject* button) {
    // The action holds a weak handle and checks readiness and network when it runs, not when the
    // button was shown.
    engine::Weak<OrvCoinVideoReward> self(this);
    PressButton(button, input_locks::kTap, ButtonBounce::Short, [self] {
        OrvCoinVideoReward* reward = self.get();
        RewardedVideos* videos = Videos();
        if (!reward || !videos || !videos->isVideoReward() || !AdsNetworkReachable()) return;
        // Clears what an earlier failed video may have left, since OnFailed does not reset
        // isReward.
        reward->isReward = false;
        reward->started_ = true;
        OrvGameSystem::Instance()->_tapdaqMediatorService->ShowRewardBasedVideo();
    });
}

void OrvCoinVideoReward::OnReward() {
    // Only a validation of the video this button started counts.
    if (started_) isReward = true;
}

void OrvCoinVideoReward::OnSuccess() {
    if (started_ && isReward) {
        OrvGameData* data = OrvGameData::Instance();
        data->Coin(SaturatingAdd(data->Coin(), kRewardCoins));
        if (noteReward) noteReward->Show("+" + std::to_string(kRewardCoins));
    }
    started_ = false;
    isReward = false;
    RefreshVideoLoad();
}

void OrvCoinVideoReward::OnFailed() {
    started_ = false;
    RefreshVideoLoad();
}
