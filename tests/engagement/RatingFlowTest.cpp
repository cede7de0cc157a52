// The rating flow in the real home scene: when it asks, what the stars do, the three mails,
// the store and social pages with and without a network, and how the screen goes.
#include <algorithm>
#include <limits>

#include "RatingFixture.h"
#include "engagement/EngagementSettings.h"
#include "engagement/OrvFeedDialog.h"
#include "engagement/OrvRateDialog.h"
#include "engagement/OrvStoreRateDialog.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/device.h"

namespace {

using engagementtest::RatingFixture;

// Press, from the fixture, leaves enough time that the result of a star can be checked on the next
// line. A test that needs the very moment of the press calls the service's SelectStar directly
// instead.
class RatingFlowTest : public RatingFixture {
  protected:
    // Reads the colours afresh at each call, in the order of starRates, so the result is the row
    // as it stands now. The comparison is exact: a star in any colour but LIT, even one close to
    // it, counts as dark.
    std::vector<bool> Lit() {
        std::vector<bool> lit;
        for (auto& star : Service().starRates)
            lit.push_back(star->image->color == OrvStarRate::LIT);
        return lit;
    }
    void SelectStar(int n) { Press(&OrvRatingService::SelectStar, "Star" + std::to_string(n)); }
};

TEST_F(RatingFlowTest, TheScreenOpensOnEveryFifthHomeVisitAndTheCountStartsAgain) {
    // Eleven visits cover two full rounds and the start of a third: the count goes 1, 2, 3, 4, 0,
    // 1, 2, 3, 4, 0, 1, and the screen is on top at visits 5 and 10.
    for (int visit = 1; visit <= 11; ++visit) {
        VisitHome();
        const bool asked = visit % 5 == 0;
        EXPECT_EQ(Top(), asked ? "RateSystem" : "HomeScreen") << "visit " << visit;
        EXPECT_EQ(prefs().GetInt("ORV_RATE_LOG_COUNT"), visit % 5) << "visit " << visit;
    }
}

// A count at the top of the int range is a count past five, not one that turns negative.
TEST_F(RatingFlowTest, ACountAtTheTopOfItsRangeAsksAtTheNextVisit) {
    // Adding one to the largest int is undefined in C++, so the service has to deal with this
    // value before it adds. The visit must end like an ordinary fifth one, with the screen open
    // and the count back at 0.
    prefs().SetInt("ORV_RATE_LOG_COUNT", std::numeric_limits<int>::max());
    VisitHome();
    EXPECT_EQ(Top(), "RateSystem");
    EXPECT_EQ(prefs().GetInt("ORV_RATE_LOG_COUNT"), 0);
}

TEST_F(RatingFlowTest, AfterTheStoreTheCountStopsButTheSettingsButtonStillOpens) {
    // With a count of 4 this visit would be the fifth and would ask. The ready mark is thus the
    // one thing that can keep the home screen on top here.
    prefs().SetInt("ORV_RATE_READY", 1);
    prefs().SetInt("ORV_RATE_LOG_COUNT", 4);
    VisitHome();
    EXPECT_EQ(Top(), "HomeScreen");
    EXPECT_EQ(prefs().GetInt("ORV_RATE_LOG_COUNT"), 4) << "not counted any more";
    OpenFromSettings();
    // Names runs from the bottom of the stack to the top, so the rating screen lies over the home
    // screen and does not replace it.
    EXPECT_EQ(StackManager::Instance()->Names(),
              (std::vector<std::string>{"HomeScreen", "RateSystem"}));
    EXPECT_EQ(Top(), "RateSystem");
    EXPECT_EQ(prefs().GetInt("ORV_RATE_LOG_COUNT"), 4);
}

TEST_F(RatingFlowTest, TheBackgroundFadesInToExactly086BeforeTheContentShows) {
    // Four visits are already counted, so the single scene load below is the fifth and brings the
    // screen up.
    prefs().SetInt("ORV_RATE_LOG_COUNT", 4);
    engine.LoadSceneNow("Home");
    std::vector<float> alphas;
    // Frames are stepped one at a time to sample the fade. Those before the popup exists are
    // skipped, so a late start does not shift the samples, and the limit of 20 ends the loop if
    // the popup never comes.
    for (int frame = 0; frame < 20 && alphas.size() < 12; ++frame) {
        engine.Frame();
        if (!Popup()) continue;
        const auto* background = Service().rateDialog->GetComponent<engine::Image>();
        alphas.push_back(background->color.a);
        engine::GameObject* content = Service().rateDialog->GetChild(0);
        // The match is exact on purpose: the content may be active just in the frames where alpha
        // is 0.86f itself. A fade that ended on a sum of steps close to that value would fail
        // here.
        EXPECT_EQ(content->activeSelf(), alphas.back() == 0.86f) << "frame " << frame;
    }
    // Each frame adds 0.09. The ninth gives 0.81, still below 0.86, so a tenth step overshoots to
    // 0.90; the next frame sets 0.86 and the value then holds. The samples are compared with a
    // small tolerance because the added steps gather rounding errors.
    const std::vector<float> expected{0.09f, 0.18f, 0.27f, 0.36f, 0.45f, 0.54f,
                                      0.63f, 0.72f, 0.81f, 0.90f, 0.86f, 0.86f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5) << i;
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false, false}))
        << "one star lit at first";
}

TEST_F(RatingFlowTest, StarsLightUpToThePressedOneAndLeadToTheirDialog) {
    OpenOverHome();
    OrvRatingService& rate = Service();
    // Called directly, so no frame runs between the press and the next two checks: the stars must
    // change at once, the form must not.
    rate.SelectStar(Element("Star3"));
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false})) << "lit at the press";
    EXPECT_FALSE(Shown(rate.feedBackDialog)) << "the form waits for the bobble";
    Seconds(0.4);
    EXPECT_TRUE(Shown(rate.feedBackDialog));
    EXPECT_EQ(rate.txtFealingReaction->text, Tag("rate_text_feeling_on_star3"));
    EXPECT_EQ(rate.txtAskToImprove->text, Tag("rate_feedback_descript_on_star3"));
    // Two empty strings would also pass the comparisons above, so the text is checked to be there
    // at all.
    EXPECT_FALSE(rate.txtFealingReaction->text.empty());

    // Going from four stars down to two shows that stars are also switched off, and that the texts
    // follow a new choice while the form is already open.
    SelectStar(4);
    SelectStar(2);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(rate.txtFealingReaction->text, Tag("rate_text_feeling_on_star2"));

    // The form is closed first, so that finding it hidden after five stars shows that this rating
    // did not open it.
    Press(&OrvRatingService::CloseFeedBackButton, "BtnCloseFeedback");
    SelectStar(5);
    EXPECT_TRUE(Shown(rate.storeRateDialog));
    EXPECT_FALSE(Shown(rate.feedBackDialog));
    EXPECT_EQ(rate.rateValue, 5);

    // Each dialog's texts come from the language file when it shows.
    const auto* main = rate.rateDialog->GetComponent<OrvRateDialog>();
    const auto* store = rate.storeRateDialog->GetComponent<OrvStoreRateDialog>();
    const auto* form = rate.feedBackDialog->GetComponent<OrvFeedDialog>();
    // The labels are held by address, so the table can pair weak references from three dialogs
    // with the language tags they should show.
    const std::pair<const engine::Weak<engine::Text>*, const char*> texts[] = {
        {&main->textTitle, "rate_thank_in_advance"},
        {&main->textRateApp, "rate_the_app"},
        {&main->textSpreadWord, "rate_spread_the_word"},
        {&main->textSendFeedback, "rate_send_feedback"},
        {&main->textEmail, "rate_email"},
        {&store->textTitle, "rate_text_feeling_on_star5"},
        {&store->textDes, "rate_feedback_descript_on_star5_web"},  // no phone store here
        {&store->textRate, "rate_button_rate"},
        {&store->textCancel, "rate_cancel"},
        {&form->textYourFeedback, "rate_your_feedback"},
        {&form->textSend, "rate_send"},
        {&form->textCancel, "rate_cancel"},
    };
    for (const auto& [label, tag] : texts) {
        // A label that was not connected would be an empty reference, so this stops the test
        // before the text is read through it.
        ASSERT_TRUE(*label) << tag;
        EXPECT_EQ((*label)->text, Tag(tag)) << tag;
        EXPECT_FALSE((*label)->text.empty()) << tag;
    }
}

TEST_F(RatingFlowTest, AStarPressedWhileTheGateIsClosedChangesNothing) {
    OpenOverHome();
    // The first press closes the gate, and three frames later it is still closed. Had the second
    // press come through, the rating would be 2 with two stars lit; both have to stay at 4.
    Service().SelectStar(Element("Star4"));
    Frames(3);
    Service().SelectStar(Element("Star2"));
    EXPECT_EQ(Service().rateValue, 4);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(RatingFlowTest, TheRatingTheDirectFeedbackAndTheShareMails) {
    OpenOverHome();
    OrvRatingService& rate = Service();
    SelectStar(3);
    rate.inputFieldRateFeedBack->SetText("More cars please");
    Press(&OrvRatingService::SendRating, "BtnSendRating");
    auto mail = Mail();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->to, engagement_settings::SUPPORT_MAIL);
    EXPECT_EQ(mail->subject, Tag("rate_feedback_on_game") + " (3/5)");
    // rfind with start position 0 can match just at the beginning, which makes this a prefix test.
    // What follows the build version label is left out of the comparison.
    EXPECT_EQ(mail->body.rfind("\nMore cars please\n\n\nBuild Version : ", 0), 0u) << mail->body;
    EXPECT_FALSE(Shown(rate.feedBackDialog));

    Press(&OrvRatingService::OpenSendFeedBackButton, "BtnOpenFeedback");
    EXPECT_TRUE(Shown(rate.sendFeedBackDialog));
    rate.inputFieldMailFeedBack->SetText("Love it");
    Press(&OrvRatingService::SendDirectFeedback, "BtnSendFeedback");
    mail = Mail();
    ASSERT_TRUE(mail);
    // The text of the rating mail is still there when the second mail is written, and it comes
    // below the new one.
    EXPECT_EQ(mail->body.rfind("\nLove it\n\nMore cars please\n", 0), 0u) << "newest text first";
    EXPECT_EQ(rate.inputFieldMailFeedBack->text(), "");
    EXPECT_FALSE(Shown(rate.sendFeedBackDialog));

    Press(&OrvRatingService::ShareToEmail, "BtnShareMail");
    mail = Mail();
    ASSERT_TRUE(mail);
    // A share mail goes to someone the player picks, so the recipient stays empty, unlike the two
    // feedback mails.
    EXPECT_EQ(mail->to, "");
    EXPECT_EQ(mail->subject, Tag("rate_sharemail_subject"));
    EXPECT_NE(mail->body.find(engagement_settings::RATE_URL), std::string::npos);
    // The page address has to take the place of the marker in the text, not stand beside it.
    EXPECT_EQ(mail->body.find("[link]"), std::string::npos);
    // The checks above compare with the constant itself and would pass with any address in it.
    // This one pins the constant to the game's own id.
    EXPECT_NE(std::string(engagement_settings::RATE_URL).find("id=com.tarvel.hilldash"),
              std::string::npos);
}

TEST_F(RatingFlowTest, WithoutANetworkTheStoreAndSocialPagesShowTheDialogInstead) {
    OpenOverHome();
    SelectStar(5);
    Press(&OrvRatingService::GotoRateOnStore, "BtnRateStore");
    Press(&OrvRatingService::GotoLikePage, "BtnLikePage");
    std::string line = Tag("txt-no-internet");
    // The message appears in the log on one line, so the line breaks in the expected text become
    // spaces before it is counted. Two are expected, one for each button.
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_EQ(log.Count("Device: dialog " + line), 2);
    EXPECT_TRUE(engagementtest::Opened(log.lines()).empty());
    // A store page that did not open must not mark the player as done, or the home visits would
    // stop counting towards the next question.
    EXPECT_FALSE(RateSystem::is_rate_ready());
    EXPECT_EQ(Top(), "RateSystem") << "the screen stays";
    EXPECT_TRUE(Shown(Service().storeRateDialog));
}

TEST_F(RatingFlowTest, WithANetworkTheStoreOpensMarksThePlayerAndTheScreenGoes) {
    Network(true);
    OpenOverHome();
    // The social page comes first because it leaves the screen open, whereas the store button
    // closes it.
    Press(&OrvRatingService::GotoLikePage, "BtnLikePage");
    SelectStar(5);
    Press(&OrvRatingService::GotoRateOnStore, "BtnRateStore");
    Frames(1);
    EXPECT_EQ(engagementtest::Opened(log.lines()),
              (std::vector<std::string>{engagement_settings::SOCIAL_PAGE_URL,
                                        engagement_settings::RATE_URL}));
    EXPECT_TRUE(RateSystem::is_rate_ready());
    EXPECT_EQ(prefs().GetInt("ORV_RATE_READY"), 1);
    EXPECT_EQ(Top(), "HomeScreen");
    EXPECT_EQ(StackManager::Instance()->Names(), std::vector<std::string>{"HomeScreen"});
}

TEST_F(RatingFlowTest, TheCloseButtonPlaysTheClosingAnimationThenTheScreenGoes) {
    OpenOverHome();
    // A weak reference turns empty once its object is destroyed, so the later check tells a screen
    // that is gone from one that is just hidden.
    engine::Weak<engine::GameObject> popup(Popup());
    Press(&OrvRatingService::CloseRateButton, "BtnCloseRate");
    EXPECT_TRUE(Service().anim->IsInState(OrvRatingService::OUT_STATE));
    EXPECT_EQ(Top(), "RateSystem") << "still closing";
    Seconds(0.4);
    EXPECT_FALSE(popup);
    EXPECT_EQ(Top(), "HomeScreen");
}

// Needs no scene, as the choice is made by static functions. The two phone systems have a text of
// their own and the other four names share the web one; an unlisted name is not tested.
TEST(StoreRateDialog, EachDeviceIsAskedForItsOwnStore) {
    struct Case {
        const char* system;
        const char* tag;
    };
    const Case cases[] = {
        {"Android", "rate_feedback_descript_on_star5_playstore"},
        {"iOS", "rate_feedback_descript_on_star5_appstore"},
        {"Linux", "rate_feedback_descript_on_star5_web"},
        {"Windows", "rate_feedback_descript_on_star5_web"},
        {"Mac OS X", "rate_feedback_descript_on_star5_web"},
        {"Emscripten", "rate_feedback_descript_on_star5_web"},
    };
    // The tags are C strings, so EXPECT_STREQ compares their characters; EXPECT_EQ would compare
    // addresses.
    for (const Case& c : cases)
        EXPECT_STREQ(OrvStoreRateDialog::DescriptionTag(OrvStoreRateDialog::StoreOf(c.system)),
                     c.tag)
            << c.system;
}

TEST_F(RatingFlowTest, WithoutABrowserOrAMailAppTheAddressToGoToIsShown) {
    Network(true);
    // The network is on but no address can be opened, so the messages below come from the failed
    // opening and not from the network check.
    platform::AddressOpenerOverride nothingOpens([](const std::string&) { return false; });
    OpenOverHome();
    // Counts the dialogs made of the tag's text, a line break and the address. The break becomes a
    // space, as the log has the message on one line.
    auto said = [this](const std::string& tag, const std::string& shown) {
        std::string line = Tag(tag) + "\n" + shown;
        std::replace(line.begin(), line.end(), '\n', ' ');
        const int count = log.Count("Device: dialog " + line);
        return count;
    };
    Press(&OrvRatingService::GotoLikePage, "BtnLikePage");
    EXPECT_EQ(said("txt-no-browser", engagement_settings::SOCIAL_PAGE_URL), 1);
    SelectStar(3);
    Press(&OrvRatingService::SendRating, "BtnSendRating");
    EXPECT_EQ(said("txt-no-mail-app", engagement_settings::SUPPORT_MAIL), 1);
    // A share mail has no one to write to: what there is to pass on is the game's page.
    Press(&OrvRatingService::ShareToEmail, "BtnShareMail");
    EXPECT_EQ(said("txt-no-mail-app-share", engagement_settings::RATE_URL), 1);
    SelectStar(5);
    Press(&OrvRatingService::GotoRateOnStore, "BtnRateStore");
    EXPECT_EQ(said("txt-no-browser", engagement_settings::RATE_URL), 1);
    // The shorter text matches a dialog with any message. Social page, rating mail, share mail and
    // store make four, so no attempt led to a second message.
    EXPECT_EQ(log.Count("Device: dialog "), 4) << "one message each, nothing else";
}

}  // namespace
