// Hands the outcome of a rewarded video (reward granted, video finished, video failed) to the
// reward screen that registered last. Screens register when enabled and remove themselves when
// disabled, so the screen opened last hears the results and an earlier one hears them again
// once the later one is closed. A component on the video request service's object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// One action of a reward screen: an operation of an object, compared by object and operation.
class VideoAction {
  public:
    VideoAction() = default;
    /// owner's operation; a destroyed owner's action is never run.
    template <class T>
    static VideoAction Of(T* owner, void (T::*method)()) {
        VideoAction a;
        a.owner_ = owner;
        a.key_.resize(sizeof(method));
        std::memcpy(a.key_.data(), &method, sizeof(method));
        a.run_ = [owner, method] { (owner->*method)(); };
        if constexpr (std::is_base_of_v<engine::Object, T>)
            a.life_ = owner->LifeToken(), a.tracked_ = true;
        return a;
    }
    /// Set and its owner still alive.
    bool live() const { return run_ && !(tracked_ && life_.expired()); }
    /// Runs the action when live.
    void operator()() const {
        if (live()) run_();
    }
    bool operator==(const VideoAction& other) const {
        return owner_ == other.owner_ && key_ == other.key_;
    }

  private:
    const void* owner_ = nullptr;
    std::string key_;
    std::function<void()> run_;
    std::weak_ptr<void> life_;
    bool tracked_ = false;
};

/// A registered reward screen's three actions.
struct VideoCallBack {
    VideoAction OnVideoSuccess;   ///< the video earned its reward
    VideoAction OnVideoRewarded;  ///< the reward was validated
    VideoAction OnVideoFailed;    ///< the video ended without a reward

    bool operator==(const VideoCallBack&) const = default;
};

class OrvTapdaqListener : public engine::Component {
  public:
    /// The registered reward screens, oldest first; only the last one hears results.
    static inline std::vector<VideoCallBack> ListVideoCallBack;

    /// Registers three actions unless the same three are registered already.
    static void AddVideoCallBack(VideoAction onSuccess, VideoAction onFailed,
                                 VideoAction onVideoRewarded);
    /// Removes the first entry with the same three actions; nothing when there is none.
    static void RemoveVideoCallBack(VideoAction onSuccess, VideoAction onFailed,
                                    VideoAction onVideoRewarded);

    void Awake() override;

    /// The adapter's OnVideoRewarded: the last screen's rewarded action.
    void HandleVideoRewarded();
    /// The adapter's OnPlayVideoComplete: the last screen's success or failure, the music back
    /// 1 s later, the next video requested.
    void HandlePlayVideoComplete(bool rewarded);
    /// Asks the video request service for the next video.
    void RequestVideoAgain();

  private:
    static VideoCallBack* Last();
    engine::Routine ResumeMusicLater();
};
