// The race-over interstitial: alternating kinds, fallbacks that keep the turn, thresholds and
// the switch, and the single-kind variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/OrvInterstialSystem.h"
#include "base/AdAdapter.h"
#include "data/OrvAppConfigurationData.h"
#include "platform/log.h"

namespace {

/// An ad adapter whose readiness the test sets; it notes what it was asked to show.
class ReadyAds : public AdAdapter {
  public:
    // Both kinds start out ready, so a test only switches off what it wants missing; shown keeps
    // the order of the shows.
    bool video = true;
    bool still = true;
    std::vector<std::string> shown;
    void ShowBannter(bool, BannerPosition) override {}
    bool IsInsterstitailAvailable() override { return still; }
    void ShowInterstitial() override { shown.push_back("static"); }
    bool IsInterstialVideoLoaded() override { return video; }
    void ShowInterstialVideo() override { shown.push_back("video"); }
    void ShowRewardBasedVideo() override {}
};

class PacingTest : public ::testing::Test {
  protected:
    ReadyAds ads;
    OrvAppConfigurationData config;
    // Both callables return the fixture's own members by reference or pointer, so a test can still
    // change ads and config after pacing is built.
    OrvInterstialSystem pacing{[this] { return &ads; },
                               [this]() -> const OrvAppConfigurationData& { return config; }};
    platform::LogCapture log;
};

TEST_F(PacingTest, KindsAlternateStartingWithAVideoAndAFallbackKeepsTheTurn) {
    pacing.ShowInterstitialOrVideoAtGameOver();
    pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"video", "static"}));
    EXPECT_TRUE(pacing.videoInterTurn);

    ads.video = false;  // the video's turn, only a static one ready
    pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_EQ(ads.shown.back(), "static");
    EXPECT_TRUE(pacing.videoInterTurn) << "the fallback does not pass the turn";
    // A fallback counts as a showing all the same: the counter is back at zero although the turn
    // stayed with the video.
    EXPECT_EQ(pacing.interstitialCounter._gameOverCounter, 0);
    EXPECT_EQ(log.Count("IsAllowShowAtGameOver True"), 3);
}

// With a threshold of 3, calls 1 and 2 are too early and call 3 is allowed but finds nothing
// ready. Call 4 is still over the threshold and shows the video, which restarts the count, so
// calls 5 and 6 are refused and call 7 shows again.
TEST_F(PacingTest, EveryThirdRaceOverShowsOneAndANotReadyThirdTriesAgainOnTheFourth) {
    config.numArriveGameOverBeforeDialplayInterstitial = 3;
    ads.video = ads.still = false;
    for (int i = 0; i < 3; ++i) pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(pacing.interstitialCounter._gameOverCounter, 3) << "nothing ready: the counter stays";
    ads.video = true;
    pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_EQ(ads.shown, std::vector<std::string>{"video"});
    for (int i = 0; i < 2; ++i) pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_EQ(ads.shown.size(), 1u);
    pacing.ShowInterstitialOrVideoAtGameOver();
    EXPECT_EQ(ads.shown.size(), 2u);
    // The refused calls are 1, 2, 5 and 6. Call 3 logs True, since the log line tells of the
    // threshold and not of a ready ad.
    EXPECT_EQ(log.Count("IsAllowShowAtGameOver False"), 4);
}

// Both the alternating and the static-only entry have to look at the switch before they touch the
// counter or the log.
TEST_F(PacingTest, SwitchedOffNothingIsCountedOrLogged) {
    config.isEnabledInterstitialGameOver = false;
    pacing.ShowInterstitialOrVideoAtGameOver();
    pacing.ShowInterstitialAtGameOver();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(pacing.interstitialCounter._gameOverCounter, 0);
    EXPECT_EQ(log.Count("IsAllowShowAtGameOver"), 0);
}

// With a threshold of 2 the first home visit only counts and the second shows and resets the
// counter. A video is ready throughout, yet only the static kind is used.
TEST_F(PacingTest, SingleKindVariantsShowOnlyStaticOnesAndLeaveTheTurn) {
    config.isEnabledInterstitialHomeScreen = true;
    config.numArriveHomeBeforeDisplayInterstitial = 2;
    pacing.ShowInterstitialAtHome();
    EXPECT_TRUE(ads.shown.empty());
    pacing.ShowInterstitialAtHome();
    pacing.ShowInterstitialAtMap();  // switched off by default
    EXPECT_EQ(ads.shown, std::vector<std::string>{"static"});
    EXPECT_EQ(pacing.interstitialCounter._homeCounter, 0);
    EXPECT_EQ(pacing.interstitialCounter._mapCounter, 0);
    EXPECT_TRUE(pacing.videoInterTurn);
}

}  // namespace
