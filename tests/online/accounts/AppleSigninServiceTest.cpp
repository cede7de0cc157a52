// Sign in with Apple over the simulated platform: what a sign-in stores, which request the
// credential state leads to, the answers arriving only through the per-frame pump, and the
// device without Sign in with Apple.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "online/accounts/AccountsFixture.h"
#include "platform/sim/SimPlatforms.h"

namespace {

using accounts::AccountsTest;
using platform::AppleCredential;
using platform::sim::AppleSimConfig;
using platform::sim::SimConfig;
using State = AppleSimConfig::CredentialAnswer;

constexpr const char* kAnnId = "001.ann";

// A user with every field filled. Tests start from this and override only the setting they are
// about.
SimConfig Ann() {
    SimConfig config;
    config.apple.user = {kAnnId, "ann@example.com", "Ann", "Lee"};
    return config;
}

// Comparing all three values at once also catches a write to a key the test did not expect to
// change.
struct Stored {
    std::string id, email, nick;
    bool operator==(const Stored&) const = default;
};

class AppleTest : public AccountsTest {
  protected:
    // Clicks the Apple button and waits; the number of answers and the last one.
    struct Answer {
        // Counted apart from the credential, so that an answer of none differs from no answer, and
        // a repeated answer shows up as 2.
        int calls = 0;
        std::optional<AppleCredential> credential;
    };
    Answer Click(double wait = 1) {
        // Shared with the callback, so an answer that arrives after the wait has ended still
        // writes to live memory. The caller gets a copy of the state at the end of the wait.
        auto answer = std::make_shared<Answer>();
        run->apple().ClickToSignin([answer](std::optional<AppleCredential> c) {
            ++answer->calls;
            answer->credential = std::move(c);
        });
        run->Step(wait);
        return *answer;
    }
    // Reads the settings keys directly, past the service's getters, so the tests pin the key
    // names. A key that was never written reads as the empty text.
    Stored InStore() {
        auto& p = run->prefs();
        return {p.GetString("apple-user-id-key"), p.GetString("apple-user-email-key"),
                p.GetString("apple-user-nick-name-key")};
    }
};

TEST_F(AppleTest, AFirstSignInStoresIdEmailAndNickName) {
    Start(Ann());
    const Answer answer = Click();
    ASSERT_EQ(answer.calls, 1);
    ASSERT_TRUE(answer.credential);
    // The nick name is the given and family names joined by one blank: "Ann" and "Lee" give "Ann
    // Lee".
    EXPECT_EQ(InStore(), (Stored{kAnnId, "ann@example.com", "Ann Lee"}));
    EXPECT_TRUE(run->apple().IsUserSiginin());
}

TEST_F(AppleTest, ASignInWithoutEmailOrNameKeepsTheEmailAndStoresOneBlank) {
    SimConfig config = Ann();
    config.apple.user = {kAnnId, std::nullopt, std::nullopt, std::nullopt};
    for (const char* earlierEmail : {"", "server@example.com"}) {
        SCOPED_TRACE(earlierEmail);
        Start(config);
        // Both rounds use the same data folder. Without this the id stored by the first round
        // would still be there in the second, and the click could take the road of a known user.
        // It must also come before the e-mail is written.
        run->prefs().DeleteAll();
        run->apple().UserEmail(earlierEmail);  // what a server login may have written
        ASSERT_TRUE(Click().credential);
        // With both names missing only the joining blank is left, so the nick name is " " and not
        // empty. The e-mail stays as it was in both rounds.
        EXPECT_EQ(InStore(), (Stored{kAnnId, earlierEmail, " "}));
    }
}

TEST_F(AppleTest, AnAuthorizedUserGetsAQuickLoginThatRewritesNothing) {
    SimConfig config = Ann();
    config.apple.login = AppleSimConfig::Login::error;  // a normal login would fail
    // Differs from the stored nick name, so a quick login that rewrote the name would be noticed.
    config.apple.user.givenName = "Someone";
    Start(config);
    // The stored id equals the simulated user's id and no credential state is forced, which leads
    // to the quick login. An unknown id would lead to the normal login, which is set to fail here.
    run->prefs().SetString("apple-user-id-key", kAnnId);
    run->prefs().SetString("apple-user-nick-name-key", "Ann From Server");
    const Answer answer = Click();
    ASSERT_EQ(answer.calls, 1);
    ASSERT_TRUE(answer.credential) << "the quick login answered";
    // The simulated user has an e-mail, yet the stored one stays empty: the quick login writes
    // none of the three values.
    EXPECT_EQ(InStore(), (Stored{kAnnId, "", "Ann From Server"}));
}

TEST_F(AppleTest, TheCredentialStateChoosesTheRequest) {
    struct Case {
        const char* name;
        // Without a value the simulation judges the stored id itself instead of giving a forced
        // answer.
        std::optional<State> state;
        AppleSimConfig::QuickLogin quick;
        bool credential;
        // Tells whether the sign-in wrote to the store, which the credential handed to the
        // callback does not show by itself.
        bool storesNewNick;
    };
    const std::vector<Case> cases = {
        {"revoked: normal login", State::revoked, AppleSimConfig::QuickLogin::appleId, true, true},
        {"not found: normal login", State::notFound, AppleSimConfig::QuickLogin::appleId, true,
         true},
        {"transferred: normal login", State::transferred, AppleSimConfig::QuickLogin::appleId, true,
         true},
        {"state error: none", State::error, AppleSimConfig::QuickLogin::appleId, false, false},
        {"authorized, other credential: none", State::authorized, AppleSimConfig::QuickLogin::other,
         false, false},
        {"authorized, quick login error: none", State::authorized,
         AppleSimConfig::QuickLogin::error, false, false},
        {"unknown id by default: normal login", std::nullopt, AppleSimConfig::QuickLogin::appleId,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimConfig config = Ann();
        config.apple.credentialState = c.state;
        config.apple.quickLogin = c.quick;
        Start(config);
        run->prefs().DeleteAll();
        // A stored id is what makes the service ask for the credential state at all. This one is
        // not Ann's, so the last case meets an id the simulation does not know.
        run->prefs().SetString("apple-user-id-key", "002.old-device");
        run->prefs().SetString("apple-user-nick-name-key", "Old");
        const Answer answer = Click();
        // The failing cases also answer exactly once, with none, so a caller waiting for the
        // callback is not left hanging.
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.credential.has_value(), c.credential);
        EXPECT_EQ(InStore().nick, c.storesNewNick ? "Ann Lee" : "Old");
    }
}

TEST_F(AppleTest, AnswersArriveOnlyThroughTheFramePump) {
    SimConfig config = Ann();
    Start(config);
    // A service nobody pumps: the locator's own one is pumped every frame.
    OrvAppleSigninService unpumped(run->sims->apple());
    int calls = 0;
    unpumped.ClickToSignin([&](std::optional<AppleCredential>) { ++calls; });
    run->Step(2);
    EXPECT_EQ(calls, 0);
    // One call by hand delivers the waiting answer before it returns.
    unpumped.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(AppleTest, WithoutSignInWithAppleEveryAttemptAnswersNoneAtOnce) {
    SimConfig config = Ann();
    config.apple.supported = false;
    Start(config);
    EXPECT_FALSE(run->system().appleSigninService->IsCurrentPlatformSupported());
    int calls = 0;
    std::optional<AppleCredential> got;
    run->apple().ClickToSignin([&](std::optional<AppleCredential> c) {
        ++calls;
        got = c;
    });
    EXPECT_EQ(calls, 1) << "at once, without a frame";
    EXPECT_FALSE(got);
    EXPECT_FALSE(run->apple().IsUserSiginin());
    // Signed in means that a user id is stored; whether the platform supports the sign-in plays no
    // part in it.
    run->prefs().SetString("apple-user-id-key", "001.stored-before");
    EXPECT_TRUE(run->apple().IsUserSiginin()) << "a user id stored before still counts";
}

TEST_F(AppleTest, StoredValuesAreNeverClearedByAnEmptyOneOnlyByClearUserId) {
    Start(Ann());
    OrvAppleSigninService& apple = run->apple();
    apple.UserId("001.a");
    apple.NickName("Ann Lee");
    // The setters ignore an empty text, so an answer that lacks a value cannot wipe one stored
    // earlier.
    apple.UserId("");
    apple.NickName("");
    EXPECT_EQ(apple.UserId(), "001.a");
    EXPECT_EQ(apple.NickName(), "Ann Lee");
    // Removes the key itself and not just its text, and touches the id alone: the nick name
    // outlives it.
    apple.ClearUserId();
    EXPECT_FALSE(apple.IsUserSiginin());
    EXPECT_FALSE(run->prefs().HasKey("apple-user-id-key"));
    EXPECT_EQ(apple.NickName(), "Ann Lee");
}

}  // namespace
