// The adapter's banner state, its configuration retries, the error text and the banner
// canvas offset.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/OrvBannerCanvasPixelBase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace ads_test {
namespace {

/// Counts the banner announcements.
class BannerProbe : public engine::Component {
  public:
    // One entry for each announcement, in order, so comparing the whole vector also catches a
    // repeated or an unexpected one.
    std::vector<bool> heard;
    void OnEnable() override { OrvTapdaqAdapter::onBannerOpened.Add(this, &BannerProbe::Heard); }
    // The event belongs to the adapter's class, not to one adapter, so the probe has to take
    // itself off again in OnDisable.
    void OnDisable() override {
        OrvTapdaqAdapter::onBannerOpened.Remove(this, &BannerProbe::Heard);
    }
    void Heard(bool open) { heard.push_back(open); }
};

class BannerTest : public AdsFixture {
  protected:
    BannerProbe* probe = nullptr;
    void SetUp() override {
        StartAds();
        // Added after StartAds, which runs just one frame; the tests then rely on the banner
        // loading later, during RunFor, so that the probe hears it.
        probe = engine.CreateObject("Probe")->AddComponent<BannerProbe>();
    }
    bool BannerOnScreen() const { return sim->Screen().bannerVisible; }
};

TEST_F(BannerTest, ABannerAskedForBeforeItLoadedShowsWhenItLoads) {
    adapter->ShowBannter(true, BannerPosition::bottom);
    // The wish is kept while nothing is loaded; no second call to ShowBannter follows, so the load
    // itself has to bring the banner up.
    EXPECT_FALSE(BannerOnScreen());
    RunFor(3);
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_TRUE(adapter->isBannerOpen());
    EXPECT_EQ(probe->heard, std::vector<bool>{true});
}

// The opened event reports a load, not a visible banner. Code that needs to know what is on the
// screen cannot go by isBannerOpen alone.
TEST_F(BannerTest, ABannerThatLoadsUnwantedStaysHiddenButIsAnnouncedOpen) {
    RunFor(3);
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_EQ(probe->heard, std::vector<bool>{true});
}

TEST_F(BannerTest, AskingAgainWhileShownHidesAndShowsItHalfASecondAfterTheClose) {
    adapter->ShowBannter(true, BannerPosition::bottom);
    RunFor(3);
    adapter->ShowBannter(true, BannerPosition::top);
    // No frame has run since the call, so the hide happens inside ShowBannter and only the new
    // show waits.
    EXPECT_FALSE(BannerOnScreen());
    RunFor(0.45);
    EXPECT_FALSE(BannerOnScreen()) << "not before 0.5 s after the closed event";
    // 0.45 + 0.1 = 0.55 s since the hide. The spare 0.05 s, three frames at 60 fps, leaves room
    // for the closed event to arrive and start the 0.5 s wait.
    RunFor(0.1);
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(sim->Screen().bannerPosition, platform::AdBannerPosition::Top);
    EXPECT_FALSE(adapter->isSwitchingPos);
}

TEST_F(BannerTest, DisabledBannersAreHiddenAnnouncedClosedAndUnwanted) {
    RunFor(3);
    // Switched off after the banner loaded, so the next ShowBannter has to undo that state:
    // although it asks for true, the wish ends up false and the banner counts as closed.
    OrvGameData::Instance()->appConfigurationData.isBannerEnabled = false;
    adapter->ShowBannter(true, BannerPosition::bottom);
    RunFor(1);
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_FALSE(adapter->is_state_show());
    EXPECT_FALSE(adapter->isBannerOpen());
}

TEST_F(AdsFixture, AFailedConfigurationOfflineIsRetriedOnceWhenTheNetworkComesBack) {
    network = false;
    config.fill["banner"] = false;
    StartAds();
    RunFor(5);
    // Five seconds with exactly one failure show that the retry waits for the network and does not
    // run on a short timer.
    EXPECT_EQ(log.Count("FailedToLoadConfig: -1009"), 1) << "no retry while offline";
    EXPECT_TRUE(adapter->isCantLoadConfig);
    network = true;
    RunFor(2);
    EXPECT_EQ(log.Count("LoadedConfig"), 1);
    EXPECT_FALSE(adapter->isCantLoadConfig);
    EXPECT_FALSE(adapter->isIniting);
}

// The 80 s re-request is meant for a configured SDK that had no ad to give. Here the configuration
// itself failed, so a banner request made by hand must leave no timer behind.
TEST_F(AdsFixture, NoBannerRetryIsScheduledAfterAConfigurationFailure) {
    network = false;
    StartAds();
    RunFor(1);
    adapter->RequestBanner();  // answered "not available": the SDK is not configured
    RunFor(2);
    EXPECT_FALSE(adapter->isBannerOpen());
    EXPECT_FALSE(adapter->IsInvoking(&OrvTapdaqAdapter::RequestBanner))
        << "no 80 s re-request after the configuration failed";
}

TEST_F(AdsFixture, AnUnfilledBannerIsRequestedAgainAfterEightySeconds) {
    config.fill["banner"] = false;
    StartAds();
    RunFor(3);
    EXPECT_EQ(log.Count("AdNotAvailable: 3 - No ad available"), 1);
    EXPECT_TRUE(adapter->IsInvoking(&OrvTapdaqAdapter::RequestBanner));
    // The first refusal comes within 3 s, so the retry is due 80 s after it, by 83 s at the
    // latest. At 3 + 79 = 82 s there is still one refusal, and by 85 s there are two.
    RunFor(79);
    EXPECT_EQ(log.Count("AdNotAvailable: 3 - No ad available"), 1);
    RunFor(3);
    EXPECT_EQ(log.Count("AdNotAvailable: 3 - No ad available"), 2);
}

TEST_F(AdsFixture, APrivacyStatusIsSetTrueForAllThreeAfterTheInitialiseCall) {
    StartAds();
    using S = platform::AdPrivacyStatus;
    // Comparing the whole list fails on a missing or an extra status as well as on a wrong one.
    EXPECT_EQ(sim->PrivacyStatuses(), (std::vector<S>{S::True, S::True, S::True}));
}

TEST_F(AdsFixture, AClosedEventForAVideoNobodyShowedReportsNoResult) {
    StartAds();
    int results = 0;
    struct Count : engine::Component {
        int* n = nullptr;
        void Heard(bool) { ++*n; }
    };
    auto* count = engine.CreateObject("Count")->AddComponent<Count>();
    count->n = &results;
    OrvTapdaqAdapter::OnPlayVideoComplete.Add(count, &Count::Heard);
    // The close is handed to the adapter directly, with no video shown before it.
    adapter->OnAdClosed({OrvTapdaqAdapter::VIDEO_TYPE, "", "default", std::nullopt});
    // Longer than the 1 s grace for a late validation, so a result that was merely postponed would
    // be counted too.
    RunFor(2);
    EXPECT_EQ(results, 0);
}

// Newlines separate the lines and none ends the text. A group's name stands alone on its line,
// followed by its errors in the same "code - message" form as the first line.
TEST(AdErrorText, CodeMessageThenEachGroupOnItsOwnLines) {
    platform::AdError error{
        7,
        "No fill",
        {{"AdMob", {{1, "timeout", {}}, {2, "no ad", {}}}}, {"Unity", {{3, "x", {}}}}}};
    EXPECT_EQ(OrvTapdaqAdapter::stringifyError(error),
              "7 - No fill\nAdMob\n1 - timeout\n2 - no ad\nUnity\n3 - x");
}

// A canvas at scale factor 2 on a 320 dpi screen: the banner is 90 canvas units high.
class BannerRoomTest : public BannerTest {
  protected:
    engine::RectTransform* panel = nullptr;
    void SetUp() override {
        BannerTest::SetUp();
        engine::GameObject* canvasObject = engine.CreateObject("Canvas");
        engine::RectTransform::Of(canvasObject);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        // 1280 / 640 and 720 / 360 both give 2, so the factor does not depend on whether width or
        // height is matched.
        scaler->referenceResolution = {640, 360};  // scale factor 2 on the 1280x720 screen
        engine::GameObject* room = engine.CreateObject("Room", canvasObject);
        panel = engine::RectTransform::Of(room);
        panel->Stretch();
        auto* base = canvasObject->AddComponent<OrvBannerCanvasPixelBase>();
        base->canvasLocal = canvas;
        base->panels.emplace_back(panel);
        // At scale 2 the 90 units expected below are 180 pixels, or 0.5625 inch at this density.
        // Another density would change the expected height.
        base->dotsPerInch = 320;
        // Lets the canvas and the room settle before the factor is read. The assertion stops the
        // test here, since every height below depends on it.
        engine.Frame();
        ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2);
    }
    // The panel is stretched, so its offsets are its insets: room at the bottom raises offsetMin.y
    // to 90, and room at the top lowers offsetMax.y to -90.
    engine::Vec2 Bottom() const { return panel->offsetMin(); }
    engine::Vec2 Top() const { return panel->offsetMax(); }
};

TEST_F(BannerRoomTest, TheRoomFollowsTheBannerOnTheScreenAtItsEdge) {
    RunFor(3);  // loaded, announced open, but nobody wants it
    EXPECT_TRUE(adapter->isBannerOpen());
    EXPECT_EQ(Bottom().y, 0) << "a banner loaded is not a banner shown";
    adapter->ShowBannter(true, BannerPosition::bottom);
    EXPECT_TRUE(BannerOnScreen());
    // Read without running a frame: the room has to change within the call that shows the banner,
    // or the two would be out of step for a frame.
    EXPECT_FLOAT_EQ(Bottom().y, 90);
    EXPECT_EQ(Top().y, 0);
    // Hidden (a screen closed) and shown again (the one below it came back): the SDK reports
    // the hide as closed, and no new load announces the banner open.
    adapter->ShowBannter(false, BannerPosition::bottom);
    EXPECT_EQ(Bottom().y, 0);
    RunFor(0.5);
    EXPECT_FALSE(adapter->isBannerOpen());
    adapter->ShowBannter(true, BannerPosition::bottom);
    RunFor(0.5);
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_FLOAT_EQ(Bottom().y, 90);
    // Moved to the top: the room goes with it once it is back on the screen.
    adapter->ShowBannter(true, BannerPosition::top);
    EXPECT_EQ(Bottom().y, 0) << "off the screen between the hide and the show";
    // Covers the 0.5 s wait between the closed event and the show at the new edge.
    RunFor(1);
    EXPECT_FLOAT_EQ(Top().y, -90);
    EXPECT_EQ(Bottom().y, 0);
    // Only the height gives way to the banner; the sides stay where they were.
    EXPECT_EQ(Top().x, 0);
    OrvGameData::Instance()->appConfigurationData.isBannerEnabled = false;
    adapter->ShowBannter(true, BannerPosition::top);
    // Disabling takes down a banner that is on the screen, and the room at the top is given back
    // in the same call.
    EXPECT_EQ(Top().y, 0);
}

}  // namespace
}  // namespace ads_test
