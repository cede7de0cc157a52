// The login state the player data store pushes by comes from the two account services: Facebook
// first (logged in with its identity stored), then a stored Apple user id.
#include <gtest/gtest.h>

#include "online/accounts/AccountsFixture.h"

namespace {

using accounts::AccountsTest;

// Facebook wins over Apple only while it is logged in and its identity is stored. The steps add
// one condition at a time, so each expectation shows which of them moved the answer.
TEST_F(AccountsTest, TheStorePushesForFacebookFirstThenApple) {
    Start();
    OrvGameData& store = run->store();
    EXPECT_EQ(store.LoggedInAccount(), std::nullopt);

    run->apple().UserId("001.apple");
    run->apple().NickName("Ann Lee");
    EXPECT_EQ(store.LoggedInAccount(), (SocialAccount{"001.apple", "Ann Lee", "", "Apple"}));

    // Gets past the simulated initialisation time of 0.5 s, so the login starts on a ready
    // service.
    run->Step(0.6);
    run->facebook().PerformLogin();
    run->Step(1);
    ASSERT_TRUE(run->facebook().IsUserLogin());
    EXPECT_EQ(store.LoggedInAccount()->signinMethod, "Apple")
        << "logged in with Facebook, but its identity is not stored yet";
    // The empty callback is enough, because the pull itself stores the identity that makes
    // Facebook the account.
    run->facebook().PullUserInfo({});
    run->Step(0.5);
    EXPECT_EQ(store.LoggedInAccount(),
              (SocialAccount{"1000000000001", "Test Player", "1000000000001", "Facebook"}));

    // Logging out is enough to fall back to the stored Apple id; no frame has to run in between.
    run->facebook().PerformFacebookLogout();
    EXPECT_EQ(store.LoggedInAccount()->signinMethod, "Apple");
}

TEST_F(AccountsTest, WithoutTheMakersTheLocatorAnswersWithStandIns) {
    // This engine gets no ServiceMakers module, so the locator has nothing to build real account
    // services from.
    engine::Engine bare;
    platform::Services services(dataDir, false);
    OrvGameSystem* system = OrvGameSystem::Instance();
    int failed = 0;
    struct Counter {
        int* n;
        void Fail() { ++*n; }
    } counter{&failed};
    system->facebookService->LoginFailCallBack.Add(&counter, &Counter::Fail);
    system->facebookService->PerformLogin();
    EXPECT_EQ(failed, 1) << "a login with no service fails, it never pretends";
    EXPECT_FALSE(system->facebookService->IsUserLogin());
    bool answered = false;
    // Becomes true only if the callback runs inside this call and brings no credential, since no
    // frame follows.
    system->appleSigninService->ClickToSignin([&](auto credential) { answered = !credential; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(log.Count("Facebook: no Facebook service yet; login failed"), 1);
    EXPECT_EQ(log.Count("Apple: no Sign in with Apple service yet; sign-in failed"), 1);
}

}  // namespace
