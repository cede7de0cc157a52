// The coins for a video: the button, the adapter's result with its 1 s grace for a late
// validation, and the listener that routes results to the screen registered last.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/OrvCoinVideoReward.h"
#include "ads/OrvTapdaqListener.h"
#include "ads/OrvTapdaqVideoRequestService.h"
#include "engine/ui/RectTransform.h"

namespace ads_test {
namespace {

class CoinVideoTest : public AdsFixture {
  protected:
    OrvCoinVideoReward* reward = nullptr;
    engine::GameObject* button = nullptr;

    void StartWithButton() {
        StartAds();
        engine::GameObject* screen = engine.CreateObject("LostScreen");
        button = engine.CreateObject("BtnVideoCoins", screen);
        engine::RectTransform::Of(button);
        reward = screen->AddComponent<OrvCoinVideoReward>();
        reward->btVideoPack = button;
        OrvGameData::Instance()->Coin(100);
        RunFor(3);  // configured, a rewarded video loaded
    }
    /// Presses the button and lets the video play out, plus two seconds.
    void WatchVideo() {
        reward->OnPlayVideo(button);
        RunFor(config.showSeconds + 2);
    }
};

struct RewardCase {
    const char* reward;    // what the network says of the reward
    double rewardSeconds;  // when, from the close; negative: before it
    int paid;
};

class RewardTiming : public CoinVideoTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTiming, AValidatedVideoPaysFiveThousandAndALateValidationWithinASecondStillPays) {
    config.reward = GetParam().reward;
    config.rewardSeconds = GetParam().rewardSeconds;
    StartWithButton();
    ASSERT_TRUE(button->activeSelf()) << "the button shows once a video is ready";
    WatchVideo();
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 100 + GetParam().paid);
    EXPECT_EQ(log.Count("RewardVideoValidated isValud: True"),
              GetParam().reward == std::string("valid") ? 1 : 0)
        << "a validation later than the grace is still heard";
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardTiming,
                         ::testing::Values(RewardCase{"valid", -0.5, 5000},
                                           RewardCase{"valid", 0.9, 5000},
                                           RewardCase{"valid", 1.3, 0},
                                           RewardCase{"invalid", -0.5, 0},
                                           RewardCase{"none", 0, 0}));

TEST_F(CoinVideoTest, TwoVideosPayTwiceAndTwoPressesWithinTheGateStartOne) {
    StartWithButton();
    reward->OnPlayVideo(button);
    RunFor(0.1);
    reward->OnPlayVideo(button);  // inside the 0.25 s gate
    RunFor(config.showSeconds + 2);
    EXPECT_EQ(log.Count("AdWillDisplayType: rewarded_video_interstitial"), 1);
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 5100);
    RunFor(2);  // the next video loads
    WatchVideo();
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 10100);
}

TEST_F(CoinVideoTest, AValidationOfAnotherShowingNeverPays) {
    StartWithButton();
    // A video started elsewhere (another reward screen's path) is validated while the button
    // is the last registered screen: it hears the result but did not start that video.
    system->tapdaqVideoRequestService->ShowVideoAds();
    RunFor(config.showSeconds + 2);
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 100);
    EXPECT_FALSE(reward->isReward);
}

TEST_F(CoinVideoTest, ListenerResultsGoToTheLastRegisteredScreenOnly) {
    StartWithButton();
    engine::GameObject* second = engine.CreateObject("SecondScreen");
    auto* later = second->AddComponent<OrvCoinVideoReward>();
    EXPECT_EQ(OrvTapdaqListener::ListVideoCallBack.size(), 2u);
    later->OnEnable();  // the same three actions again: still one entry for it
    EXPECT_EQ(OrvTapdaqListener::ListVideoCallBack.size(), 2u);

    reward->OnPlayVideo(button);  // the first button starts it, the later screen hears it
    RunFor(config.showSeconds + 2);
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 100);

    second->SetActive(false);  // removed: the first screen hears results again
    EXPECT_EQ(OrvTapdaqListener::ListVideoCallBack.size(), 1u);
    RunFor(2);
    WatchVideo();
    EXPECT_EQ(OrvGameData::Instance()->Coin(), 5100);
}

}  // namespace
}  // namespace ads_test
