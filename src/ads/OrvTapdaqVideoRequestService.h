// Keeps a rewarded video loaded: requests one when it first runs, retries 60 s after every
// not-available notice, and plays a video with the background music paused. A component on
// the locator's "TapdaqVideoRequestService", which also carries the result listener.
#pragma once

#include "base/RewardedVideos.h"
#include "engine/core/Component.h"

class OrvTapdaqAdapter;

class OrvTapdaqVideoRequestService : public engine::Component, public RewardedVideos {
  public:
    /// The adapter, taken from the locator when the service first runs.
    OrvTapdaqAdapter* admobMediatorVideo = nullptr;
    /// Whether the device reports any network (set by whoever creates the service).
    std::function<bool()> reachable;

    void Awake() override;
    void Start() override;

    void RequestVideo() override;
    bool isVideoReward() override;
    void ShowVideoAds() override;
    /// The adapter's OnVideoLoad: when still no video is ready, try again in 60 s.
    void OnVideoLoaded(bool loaded);

  private:
    engine::Routine DelayNextVideoRequest();
    bool Reachable() const { return reachable ? reachable() : true; }
};
