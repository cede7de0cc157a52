/*
 * Routes the adapter's rewarded-video results to the newest registered screen. A valid reward runs
 * that screen's rewarded action, and the end of the video runs success or failure, so one video
 * can trigger two actions. Music and the next request follow the end even when no screen is
 * registered. The list is static, so screens can register without holding a listener.
 */
#include "ads/OrvTapdaqListener.h"

#include <algorithm>

#include "ads/GameMusic.h"
#include "ads/OrvTapdaqAdapter.h"
#include "base/OrvGameSystem.h"

namespace {
constexpr double kMusicBackSeconds = 1;
}

void OrvTapdaqListener::AddVideoCallBack(VideoAction onSuccess, VideoAction onFailed,
                                         VideoAction onVideoRewarded) {
    // The fields are in a different order from the parameters: rewarded comes before failed. All
    // three share one type, so a mix-up would compile.
    VideoCallBack entry{std::move(onSuccess), std::move(onVideoRewarded), std::move(onFailed)};
    // A repeat keeps its old place: with A and B registered, adding A again leaves B the one that
    // hears results.
    if (std::find(ListVideoCallBack.begin(), ListVideoCallBack.end(), entry) !=
        ListVideoCallBack.end())
        return;
    ListVideoCallBack.push_back(std::move(entry));
}

void OrvTapdaqListener::RemoveVideoCallBack(VideoAction onSuccess, VideoAction onFailed,
                                            VideoAction onVideoRewarded) {
    const VideoCallBack entry{std::move(onSuccess), std::move(onVideoRewarded),
                              std::move(onFailed)};
    // Equality looks at owner and method, so actions built afresh for removal match the registered
    // ones.
    auto it = std::find(ListVideoCallBack.begin(), ListVideoCallBack.end(), entry);
    if (it != ListVideoCallBack.end()) ListVideoCallBack.erase(it);
}

// The pointer goes into the vector and holds only until the list next changes.
VideoCallBack* OrvTapdaqListener::Last() {
    // A screen destroyed without removing itself can no longer hear anything: it drops out.
    std::erase_if(ListVideoCallBack, [](const VideoCallBack& e) {
        return !e.OnVideoSuccess.live() && !e.OnVideoFailed.live() && !e.OnVideoRewarded.live();
    });
    return ListVideoCallBack.empty() ? nullptr : &ListVideoCallBack.back();
}

void OrvTapdaqListener::Awake() {
    OrvTapdaqAdapter::OnVideoRewarded.Add(this, &OrvTapdaqListener::HandleVideoRewarded);
    OrvTapdaqAdapter::OnPlayVideoComplete.Add(this, &OrvTapdaqListener::HandlePlayVideoComplete);
}

void OrvTapdaqListener::HandleVideoRewarded() {
    if (VideoCallBack* last = Last()) {
        // Copied before running, because the action may register or remove a screen, and that
        // could leave last dangling.
        const VideoAction action = last->OnVideoRewarded;
        action();
    }
}

void OrvTapdaqListener::HandlePlayVideoComplete(bool rewarded) {
    if (VideoCallBack* last = Last()) {
        const VideoAction action = rewarded ? last->OnVideoSuccess : last->OnVideoFailed;
        action();
    }
    StartRoutine(ResumeMusicLater());
    RequestVideoAgain();
}

engine::Routine OrvTapdaqListener::ResumeMusicLater() {
    co_await engine::WaitForSeconds{kMusicBackSeconds};
    ResumeBackgroundMusic();
}

void OrvTapdaqListener::RequestVideoAgain() {
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny())
        if (system->tapdaqVideoRequestService) system->tapdaqVideoRequestService->RequestVideo();
}
