// The video-pack button: visible only while a rewarded video is ready; a press plays the
// video, and every video started here that earns its reward adds 5000 coins, which a note
// rising from the button towards the coin counter shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "screens/kit/RisingNote.h"

class OrvCoinVideoReward : public engine::Component {
  public:
    /// Coins paid for one rewarded video.
    static constexpr int kRewardCoins = 5000;

    /// The button that offers coins for a video (set by the scene).
    engine::Weak<engine::GameObject> btVideoPack;
    /// Shows the coins paid, "+5000" (set by the scene; optional).
    engine::Weak<kit::RisingNote> noteReward;
    /// The video started from this button has been validated as rewarded.
    bool isReward = false;

    void OnEnable() override;
    void OnDisable() override;

    /// The video-pack button was pressed.
    void OnPlayVideo(engine::GameObject* button);
    /// Shows the button exactly when a rewarded video is ready.
    void RefreshVideoLoad();
    /// The listener's results.
    void OnSuccess();
    void OnFailed();
    void OnReward();
    /// The adapter's availability notice.
    void OnVideoLoad(bool isLoad);

  private:
    void SetButtonVisible(bool visible);
    bool started_ = false;  // a video started from this button has not reported its result yet
};
