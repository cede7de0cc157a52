// The support mail as the device's mail app receives it: recipient, escaped fields, the text
// in front of earlier text, the device block, and a recipient that changes for later sends.
#include <gtest/gtest.h>

#include "MailLink.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "engagement/EngagementSettings.h"
#include "engagement/HelpServiceHost.h"
#include "engagement/OrvAndroidMailFramework.h"
#include "engagement/OrvHelpManager.h"
#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/services.h"
#include "support/TempDir.h"

namespace {

using engagementtest::LastMail;

// Sends mails through the help manager and reads them back from the log, where each opened link
// leaves a line that LastMail parses. This function builds the device text that is expected at the
// end of a support mail. The manager keeps subject, recipient and text between sends, so the order
// of calls within a test decides what the later mails hold. The last test checks that the same
// kept state survives a scene load when the locator owns the manager.
std::string DeviceBlock() {
    return "\n\nBuild Version : 1.0.3 \nBuild Number : 14 \nOS : " +
           platform::Device::OperatingSystemName() +
           " \nOS Version : " + platform::Device::OperatingSystem() +
           " \nModel : " + platform::Device::DeviceModel() + "\n\n\n";
}

class HelpMailTest : public ::testing::Test {
  protected:
    platform::LogCapture log;
    OrvHelpManager help;
    void SetUp() override { help.Initialize(); }
    // Gives the last mail opened, so a test that sends twice must call it again after the second
    // send. With no mail it reports a failure and returns empty fields, which lets the test go on
    // without reading an empty optional.
    engagementtest::MailLink Mail() {
        auto mail = LastMail(log.lines());
        EXPECT_TRUE(mail) << "no mail opened";
        return mail.value_or(engagementtest::MailLink{});
    }
};

TEST_F(HelpMailTest, TheSupportMailStartsWithThreeLineBreaksAndTheDeviceBlock) {
    help.SendMail("Feedback on Hill Dash", "");
    const auto mail = Mail();
    EXPECT_EQ(mail.to, engagement_settings::SUPPORT_MAIL);
    // Looks at the raw link because the parsed subject is already unescaped and would hide how the
    // blanks were written.
    EXPECT_NE(mail.raw.find("?subject=Feedback%20on%20Hill%20Dash&body="), std::string::npos)
        << mail.raw;
    // The new text is followed by one line break, here after an empty text; the block's own two
    // make three.
    EXPECT_EQ(mail.body, "\n" + DeviceBlock());
    EXPECT_EQ(mail.body.rfind("\n\n\nBuild Version : 1.0.3 \n", 0), 0u);
    // An empty name would also be empty in DeviceBlock, and the comparison above would pass
    // unnoticed.
    EXPECT_FALSE(platform::Device::OperatingSystemName().empty());
}

TEST(MailEscape, BlanksArriveAsBlanksAndEverythingElseSurvives) {
    // Escaping goes byte by byte in upper-case hex, so the two UTF-8 bytes of the accented letter
    // become %C3%A9. A blank must be %20, since a plus sign in a mailto link stands for itself.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"Feedback (3/5)", "Feedback%20%283%2F5%29"},
        {"x&body=y?z=1", "x%26body%3Dy%3Fz%3D1"},  // a text cannot add fields to the link
        {"line\nnext", "line%0Anext"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"keep-._~AZaz09", "keep-._~AZaz09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrvAndroidMailFramework::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(HelpMailTest, ASecondMailCarriesTheSecondTextFirst) {
    help.SendMail("Rating (2/5)", "\nfirst");
    help.SendMail("\nsecond");
    const auto mail = Mail();
    EXPECT_EQ(mail.subject, "Rating (2/5)") << "the subject stays";
    // New text and a line break go in front of what is kept: the first send leaves "\nfirst\n",
    // the second puts "\nsecond\n" before it.
    EXPECT_EQ(mail.body, "\nsecond\n\nfirst\n" + DeviceBlock());
}

TEST_F(HelpMailTest, AfterAShareToAnotherAddressTheNextSupportMailGoesThere) {
    help.SendMailNewContent("friend@example.com", "Try Hill Dash!", "Get it");
    auto mail = Mail();
    EXPECT_EQ(mail.to, "friend@example.com");
    // No line break before the block here: this call replaces the kept text instead of adding to
    // it.
    EXPECT_EQ(mail.body, "Get it" + DeviceBlock());
    help.SendMail("Feedback on Hill Dash", "");
    mail = Mail();
    EXPECT_EQ(mail.to, "friend@example.com");
    EXPECT_EQ(mail.subject, "Feedback on Hill Dash");
    EXPECT_EQ(mail.body, "\nGet it" + DeviceBlock());
}

TEST_F(HelpMailTest, AShareMailIsSentAsItStandsAndAnUninitialisedManagerStillSends) {
    help.ShareMailContent("", "Try", "Hi there");
    auto mail = Mail();
    // Neither the device block nor the support address is added, even though the recipient is
    // empty.
    EXPECT_EQ(mail.raw, "mailto:?subject=Try&body=Hi%20there");
    // Initialize is not called on this one, unlike the fixture's manager.
    OrvHelpManager fresh;
    fresh.SendMail("\nhello");
    mail = Mail();
    EXPECT_EQ(mail.to, engagement_settings::SUPPORT_MAIL);
    EXPECT_EQ(mail.body, "\nhello\n" + DeviceBlock());
}

// The locator makes the help service at its row, and it is the one every send of the run uses.
TEST(HelpService, TheLocatorMakesItAtItsRowAndItLastsTheRun) {
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), true};  // outlives the engine
    engine::Engine engine;
    // Must come before the scene load, which is when the locator makes its services.
    HelpServiceHost::InstallMakers(*engine.AddModule<ServiceMakers>());
    engine.RegisterScene("Home", [](engine::Engine&) {});
    engine.LoadSceneNow("Home");
    auto* host = OrvGameSystem::Instance()->gameObject()->GetComponent<HelpServiceHost>();
    ASSERT_TRUE(host && host->_helpService) << "made with the locator";
    ASSERT_TRUE(host->_helpService->GetOrvHelpFrameworkProvider()) << "initialised";
    // Changes the recipient as a mark: a manager made anew by the second load would not carry this
    // address.
    HelpServiceHost::Help().SendMailNewContent("friend@example.com", "s", "b");
    engine.LoadSceneNow("Home");
    EXPECT_EQ(&HelpServiceHost::Help(), host->_helpService);
    EXPECT_EQ(HelpServiceHost::Help().GetOrvHelpInfo()->_mailAddress, "friend@example.com");
}

}  // namespace
