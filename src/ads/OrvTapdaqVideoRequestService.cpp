/*
 * Keeps a rewarded video on hand by reacting to the adapter's load notices. Awake subscribes
 * before Start makes the first request, so its outcome is heard. A notice that leaves no video
 * ready leads to another request 60 s later, and a failure of that one continues the cycle.
 */
#include "ads/OrvTapdaqVideoRequestService.h"

#include "ads/GameMusic.h"
#include "ads/OrvTapdaqAdapter.h"
#include "ads/OrvTapdaqListener.h"
#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
constexpr double kRetrySeconds = 60;

double SinceLevelLoad(engine::Engine& engine) {
    return engine.time().time - engine.time().levelLoadTime;
}
}  // namespace

void OrvTapdaqVideoRequestService::Awake() {
    OrvTapdaqAdapter::OnVideoLoad.Add(this, &OrvTapdaqVideoRequestService::OnVideoLoaded);
}

void OrvTapdaqVideoRequestService::Start() {
    // Added only when missing, since a second listener would deliver each result twice.
    if (!gameObject()->GetComponent<OrvTapdaqListener>())
        gameObject()->AddComponent<OrvTapdaqListener>();
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny())
        admobMediatorVideo = dynamic_cast<OrvTapdaqAdapter*>(system->_tapdaqMediatorService);
    RequestVideo();
}

void OrvTapdaqVideoRequestService::RequestVideo() {
    if (admobMediatorVideo && !admobMediatorVideo->IsVideoLoaded())
        admobMediatorVideo->RequestRewardBasedVideo();
}

bool OrvTapdaqVideoRequestService::isVideoReward() {
    return admobMediatorVideo && admobMediatorVideo->IsVideoLoaded();
}

void OrvTapdaqVideoRequestService::ShowVideoAds() {
    // The pause must come first: with no video ready the adapter resumes the music inside the show
    // call, and a later pause would undo that.
    PauseBackgroundMusic();
    if (admobMediatorVideo) admobMediatorVideo->ShowRewardBasedVideo();
}

void OrvTapdaqVideoRequestService::OnVideoLoaded(bool) {
    // The notice's own value is ignored; the adapter is asked directly.
    if (isVideoReward()) return;
    StartRoutine(DelayNextVideoRequest());  // one routine per notice, as they come
}

engine::Routine OrvTapdaqVideoRequestService::DelayNextVideoRequest() {
    // On the clock of the current scene: a scene change restarts it and lengthens the wait.
    const double end = SinceLevelLoad(engine()) + kRetrySeconds;
    // Starting 100 s into a scene, end is 160. A scene change 20 s later restarts the clock at 0,
    // so the wait lasts 180 s in all.
    co_await engine::WaitUntil{[this, end] { return SinceLevelLoad(engine()) >= end; }};
    if (Reachable() && !isVideoReward() && admobMediatorVideo)
        admobMediatorVideo->RequestRewardBasedVideo();
}
