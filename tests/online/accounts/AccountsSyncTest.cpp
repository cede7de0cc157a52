// The accounts against the real reference server on loopback: the identity a login stores is
// the one the data sync pulls and pushes by, a pull that brings nothing logs Facebook out, and
// the server's e-mail and name of an Apple account replace what a later sign-in lacked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/DataSync.h"
#include "online/accounts/AccountsFixture.h"
#include "support/ServerProcess.h"

namespace {

using accounts::AccountsTest;
using platform::sim::SimConfig;
using testing_support::ServerProcess;

/// Which of the sync's two lists a pull raised.
class PullOutcome {
  public:
    int completed = 0;
    int failed = 0;
    PullOutcome() {
        DataSync::onCompleted.Add(this, &PullOutcome::Completed);
        DataSync::onFialed.Add(this, &PullOutcome::Failed);
    }
    ~PullOutcome() {
        DataSync::onCompleted.Remove(this, &PullOutcome::Completed);
        DataSync::onFialed.Remove(this, &PullOutcome::Failed);
    }
    PullOutcome(const PullOutcome&) = delete;
    PullOutcome& operator=(const PullOutcome&) = delete;

  private:
    void Completed() { ++completed; }
    void Failed() { ++failed; }
};

class AccountsSyncTest : public AccountsTest {
  protected:
    ServerProcess server{dir / "server.db"};

    // A device of its own (data folder name) running the app against the server.
    accounts::AppRun& Device(const std::string& name, SimConfig config = {}) {
        dataDir = dir / name;
        return Start(std::move(config), false, server.url());
    }
    void FacebookLogin() {
        run->Step(0.6);
        run->facebook().PerformLogin();
        run->Step(1);
        ASSERT_TRUE(run->facebook().IsUserLogin());
        bool pulled = false;
        run->facebook().PullUserInfo([&](const OrvFacebookUser* user) { pulled = user; });
        run->Step(0.5);
        ASSERT_TRUE(pulled);
    }
    void AppleSignIn() {
        bool signedIn = false;
        run->apple().ClickToSignin([&](auto credential) { signedIn = credential.has_value(); });
        run->Step(0.5);
        ASSERT_TRUE(signedIn);
    }
    // Pulls and waits for one of the two lists.
    std::pair<int, int> Pull() {
        PullOutcome outcome;
        run->system().dataServerService->PullDataFromServer();
        EXPECT_TRUE(run->RunUntil([&] { return outcome.completed + outcome.failed > 0; }));
        return {outcome.completed, outcome.failed};
    }
};

TEST_F(AccountsSyncTest, AFacebookLoginIsTheAccountTheProgressTravelsBy) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    Device("first");
    FacebookLogin();
    run->store().GamePlayCounter(5);
    run->store().Coin(300);
    EXPECT_EQ(Pull(), std::make_pair(1, 0));
    EXPECT_TRUE(log.Contains("Result : Take local data")) << "and the device's record is pushed";
    ASSERT_TRUE(run->RunUntil([&] { return log.Contains("PUSHING STATUS: True"); }));

    Device("second");  // the same player on another device
    FacebookLogin();
    EXPECT_EQ(Pull(), std::make_pair(1, 0));
    EXPECT_TRUE(log.Contains("Result : Take server data"));
    EXPECT_EQ(run->store().Coin(), 300);
}

TEST_F(AccountsSyncTest, TheServersAppleIdentityFillsWhatALaterSignInLacked) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    SimConfig first;
    first.apple.user = {"001.ann", "ann@example.com", "Ann", "Lee"};
    Device("first", first);
    AppleSignIn();
    EXPECT_EQ(Pull(), std::make_pair(1, 0));

    SimConfig later = first;
    later.apple.user = {"001.ann", std::nullopt, std::nullopt, std::nullopt};
    Device("second", later);
    AppleSignIn();
    EXPECT_EQ(run->apple().NickName(), " ");
    EXPECT_EQ(Pull(), std::make_pair(1, 0));
    EXPECT_EQ(run->apple().UserEmail(), "ann@example.com");
    EXPECT_EQ(run->apple().NickName(), "Ann Lee");
}

TEST_F(AccountsSyncTest, APullThatBringsNothingLogsFacebookOut) {
    ASSERT_FALSE(server.url().empty()) << server.output();
    Device("device");
    FacebookLogin();
    server.Kill();
    EXPECT_EQ(Pull(), std::make_pair(0, 1));
    EXPECT_FALSE(run->facebook().IsUserLogin());
    EXPECT_TRUE(run->store().facebookUser()) << "the stored identity stays";
}

}  // namespace
