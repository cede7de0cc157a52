/*
 * Checks whom the store treats as logged in and what it hands over when asked to push the player's
 * data. Two fakes are installed in the store's account registry: one answers the login questions,
 * the other records each push. A test sets up the stored identity and login state, calls
 * PushDataToServer, then inspects the recorded calls and the log. Completion is a separate step,
 * because the recorded callback runs when the test calls it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/AccountSeams.h"
#include "data/DataTestSupport.h"
#include "data/OrvGameData.h"
#include "platform/log.h"

namespace {

// The online side as the store sees it: a login state and a push that keeps what it was given.
class AccountsForTest : public IAccountState {
  public:
    // The tests keep a shared pointer to this object, so they can change the login state after it
    // has been installed.
    bool facebookLogin = false;
    std::optional<SocialAccount> apple;
    bool IsFacebookUserLogin() const override { return facebookLogin; }
    std::optional<SocialAccount> AppleSignedInAccount() const override { return apple; }
};

class PushForTest : public IPlayerDataPush {
  public:
    struct Sent {
        SocialAccount account;
        OrvData data;
        std::function<void(bool)> onComplete;
    };
    std::vector<Sent> sent;
    // The record is copied into the entry, so it shows the data as it was at the moment of the
    // push. The callback is kept and not called here, which leaves the push pending.
    void ValidateTokenAndPushData(const SocialAccount& account, const OrvData& data,
                                  std::function<void(bool)> onComplete) override {
        sent.push_back({account, data, std::move(onComplete)});
    }
};

class PushTest : public datatest::DataTest {
  protected:
    std::shared_ptr<AccountsForTest> accounts = std::make_shared<AccountsForTest>();
    std::shared_ptr<PushForTest> push = std::make_shared<PushForTest>();

    // Not part of the set-up, because some tests need the registry empty or with just the account
    // state in it.
    void Install() {
        store().accountRegistry().SetAccountState(accounts);
        store().accountRegistry().SetPlayerDataPush(push);
    }
    // Stores the identity only. Facebook is chosen when the login flag is set as well.
    void StoreFacebookUser() {
        store().UserName("Ann");
        store().UserId("1001");
        store().UserEmail("ann@example.com");
    }
};

const SocialAccount kApple{"apple-7", "Nick", std::nullopt, "Apple"};
const SocialAccount kFacebook{"1001", "Ann", "ann@example.com", "Facebook"};

TEST_F(PushTest, WithoutAccountServicesNothingIsSentOrLogged) {
    platform::LogCapture log;
    store().PushDataToServer();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(store().LoggedInAccount());
}

TEST_F(PushTest, FacebookGoesFirstWhenItsIdentityIsStoredOtherwiseApple) {
    Install();
    struct Case {
        const char* name;
        bool facebookLogin;
        bool facebookStored;
        bool appleSignedIn;
        std::optional<SocialAccount> expected;
    };
    const std::vector<Case> cases = {
        {"facebook and apple", true, true, true, kFacebook},
        {"facebook without stored identity", true, false, true, kApple},
        {"identity stored, facebook logged out", false, true, true, kApple},
        {"facebook only", true, true, false, kFacebook},
        {"nobody", false, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Wipes the identity stored by the previous case; otherwise the second case would still
        // find the one from the first and choose Facebook.
        prefs().DeleteAll();
        if (c.facebookStored) StoreFacebookUser();
        accounts->facebookLogin = c.facebookLogin;
        accounts->apple = c.appleSignedIn ? std::optional<SocialAccount>(kApple) : std::nullopt;
        if (accounts->apple) accounts->apple->signinMethod.clear();  // the store names the method
        push->sent.clear();
        platform::LogCapture log;

        store().PushDataToServer();
        if (!c.expected) {
            EXPECT_TRUE(push->sent.empty()) << c.name;
            EXPECT_TRUE(log.lines().empty()) << c.name;  // nobody logged in is the quiet case
            continue;
        }
        // Exactly one push, so with both accounts available the second is not sent to as well. The
        // comparison covers the sign-in method, which the store has to fill in for Apple.
        ASSERT_EQ(push->sent.size(), 1u) << c.name;
        EXPECT_EQ(push->sent[0].account, *c.expected) << c.name;
    }
}

TEST_F(PushTest, PushSendsTheRecordAndLogsTheOutcome) {
    Install();
    StoreFacebookUser();
    accounts->facebookLogin = true;
    store().Coin(42);
    store().UnlockCar(3);

    store().PushDataToServer();
    // The second push starts while the first is still pending and must not be held back or merged
    // with it.
    store().PushDataToServer();
    ASSERT_EQ(push->sent.size(), 2u);
    EXPECT_EQ(push->sent[0].data, store().dataModel);

    // The capture starts after both pushes, so the exact list below contains just what the
    // callbacks log.
    platform::LogCapture log;
    const int coinsBefore = store().Coin();
    push->sent[0].onComplete(true);
    push->sent[1].onComplete(false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"PUSHING STATUS: True", "PUSHING STATUS: False"}));
    EXPECT_EQ(store().Coin(), coinsBefore);  // the outcome never changes local data
}

TEST_F(PushTest, ALoggedInAccountWithoutAServerClientIsReported) {
    // Only the account state is installed. With somebody logged in, the absent push service is
    // worth a log line, unlike the first test, where neither service exists and the log stays
    // empty.
    store().accountRegistry().SetAccountState(accounts);
    StoreFacebookUser();
    accounts->facebookLogin = true;
    platform::LogCapture log;
    store().PushDataToServer();
    EXPECT_TRUE(log.Contains("no game server client is installed"));
}

}  // namespace
