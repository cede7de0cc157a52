// What reward screens ask of the rewarded-video service: keep a video loaded, tell whether one
// is ready, and play it with the background music paused.
#pragma once

class RewardedVideos {
  public:
    virtual ~RewardedVideos() = default;
    /// Loads a rewarded video unless one is ready.
    virtual void RequestVideo() = 0;
    /// A rewarded video is ready to show.
    virtual bool isVideoReward() = 0;
    /// Pauses the background music and shows the rewarded video.
    virtual void ShowVideoAds() = 0;
};
