// The Facebook account over the simulated platform: initialisation and the loading screen's
// poll, the login road with its two callback lists, the Graph rules for the stored identity,
// log out, and the login kept across app starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "online/accounts/AccountsFixture.h"

namespace {

using accounts::AccountsTest;
using accounts::AppRun;
using accounts::LoginOutcomes;
using platform::sim::SimConfig;
using platform::sim::SimFacebookUser;
using Login = platform::sim::FacebookSimConfig::Login;

// The stored identity: e-mail, name, id (the player data store's field order).
OrvFacebookUser Identity(std::string email, std::string name, std::string id) {
    OrvFacebookUser user;
    user.email = std::move(email);
    user.userName = std::move(name);
    user.userId = std::move(id);
    return user;
}

SimConfig WithFacebookUser(SimFacebookUser user) {
    SimConfig config;
    config.facebook.user = std::move(user);
    return config;
}

class FacebookTest : public AccountsTest {
  protected:
    // Logs in through PerformLogin and waits for its answer.
    accounts::LoginCounts LogIn() {
        // Listens before the login is asked for, because a login can fail inside the call. It
        // stops listening on return, so an answer that comes after the wait is not counted.
        LoginOutcomes outcomes(run->facebook());
        run->facebook().PerformLogin();
        // Long enough for the default initialisation of 0.5 s and the login after it, so it also
        // serves a test that has not stepped past the initialisation.
        run->Step(1.5);
        return {outcomes.completed, outcomes.failed};
    }
    // Pulls the player's identity and waits for it; none when the callback got null.
    std::optional<OrvFacebookUser> Pull() {
        // Stays empty both when the callback gets null and when it never runs; the call count
        // tells the two apart.
        std::optional<OrvFacebookUser> got;
        int calls = 0;
        run->facebook().PullUserInfo([&](const OrvFacebookUser* user) {
            ++calls;
            // Copies the user inside the callback, so nothing relies on the pointer after the
            // call.
            if (user) got = *user;
        });
        run->Step(0.5);
        EXPECT_EQ(calls, 1) << "the callback runs once";
        return got;
    }
};

TEST_F(FacebookTest, InitialisesAfterItsDelayAndLogsTheGraphVersionOnce) {
    SimConfig config;
    config.facebook.initSeconds = 3;
    AppRun& app = Start(config);
    // The loading screen polls this once a second: three polls say no, the fourth yes.
    std::vector<bool> polls;
    // The polls fall at 0, 1, 2 and 3 simulated seconds. With an initialisation of 3 s only the
    // last one finds it finished.
    for (int i = 0; i < 4; ++i) {
        polls.push_back(app.system().facebookService->IsInitialized());
        app.Step(1);
    }
    EXPECT_EQ(polls, (std::vector<bool>{false, false, false, true}));
    // Polling four times must not repeat the line.
    EXPECT_EQ(log.Count("We are currently using Facebook graph-api version: v17.0"), 1);
    EXPECT_EQ(app.sims->facebook()->activations(), 1);
}

TEST_F(FacebookTest, GraphAnswersDecideTheStoredIdentity) {
    struct Case {
        const char* name;
        SimFacebookUser user;
        std::optional<OrvFacebookUser> stored;  // email, userName, userId
    };
    const std::vector<Case> cases = {
        {"id, name and e-mail",
         {"77", "Ann Lee", "ann@example.com"},
         Identity("ann@example.com", "Ann Lee", "77")},
        {"no e-mail: the id stands in",
         {"77", "Ann Lee", std::nullopt},
         Identity("77", "Ann Lee", "77")},
        {"no name: the empty text",
         {"77", std::nullopt, "ann@example.com"},
         Identity("ann@example.com", "", "77")},
        {"no id: nothing stored", {std::nullopt, "Ann Lee", "ann@example.com"}, std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again in the same folder would bring back the identity of the case before, and
        // the case without an id would then find one stored.
        dataDir = dir / ("case" + std::to_string(n++));  // each case starts with no data
        Start(WithFacebookUser(c.user));
        run->Step(0.6);
        ASSERT_EQ(LogIn().completed, 1);
        // The callback and the store must agree. Without an id the login still completes, but the
        // pull hands over null and leaves the store empty.
        EXPECT_EQ(Pull(), c.stored);
        EXPECT_EQ(run->store().facebookUser(), c.stored);
        EXPECT_EQ(run->prefs().HasKey("user-id"), c.stored.has_value());
    }
}

TEST_F(FacebookTest, AGraphErrorStoresNothing) {
    SimConfig config;
    // Breaks only the identity query: the login itself still completes, so a player can be logged
    // in with no identity stored.
    config.facebook.graphError = true;
    Start(config);
    run->Step(0.6);
    ASSERT_EQ(LogIn().completed, 1);
    EXPECT_EQ(Pull(), std::nullopt);
    EXPECT_FALSE(run->prefs().HasKey("user-name"));
}

TEST_F(FacebookTest, LogOutKeepsTheIdentityAndAnotherAccountReplacesIt) {
    Start(WithFacebookUser({"1", "First Player", std::nullopt}));
    run->Step(0.6);
    ASSERT_EQ(LogIn().completed, 1);
    ASSERT_TRUE(Pull());
    EXPECT_TRUE(run->facebook().IsUserLogin());

    bool loggedOut = false;
    run->facebook().PerformFacebookLogout([&] { loggedOut = true; });
    // The log-out callback has already run when the call returns; no frame was stepped.
    EXPECT_TRUE(loggedOut);
    EXPECT_FALSE(run->facebook().IsUserLogin());
    EXPECT_EQ(run->store().facebookUser(), (Identity("1", "First Player", "1")))
        << "log-out keeps the stored identity";

    // Changes the running simulation, so the next login meets another player without a restart
    // that would reload the settings.
    run->sims->facebook()->config().user = {"2", "Second Player", "second@example.com"};
    ASSERT_EQ(LogIn().completed, 1);
    ASSERT_TRUE(Pull());
    // All three fields are replaced, including the e-mail, which was "1" because the first player
    // had none and the id stood in.
    EXPECT_EQ(run->store().facebookUser(), (Identity("second@example.com", "Second Player", "2")));
}

TEST_F(FacebookTest, ALoginSurvivesARestartButCountsOnlyOnceInitialised) {
    Start();
    run->Step(0.6);
    ASSERT_EQ(LogIn().completed, 1);
    ASSERT_TRUE(run->facebook().IsUserLogin());

    // Start destroys the old run before it builds the new one over the same data folder, so only
    // what was saved there can survive.
    Start();  // the next start of the app
    EXPECT_FALSE(run->facebook().IsUserLogin()) << "not before initialisation has finished";
    run->Step(0.6);
    EXPECT_TRUE(run->facebook().IsUserLogin());
    // The granted permissions come back with the login, without asking the player again.
    EXPECT_TRUE(run->facebook().ContainsPermission(OrvFacebookService::PUBLIC_PROFILE_PERMISSION));

    run->facebook().PerformFacebookLogout();
    // Restarts once more, because a log-out that was only held in memory would bring the old login
    // back here.
    Start();
    run->Step(0.6);
    EXPECT_FALSE(run->facebook().IsUserLogin()) << "log-out is kept too";
}

TEST_F(FacebookTest, ARefusedLoginRaisesTheFailListWithItsLogLine) {
    struct Case {
        Login login;
        const char* line;
    };
    for (const Case& c :
         {Case{Login::cancel, "Error while login : cancelled"},
          Case{Login::error, "Error while login : Login refused by the simulated"}}) {
        SCOPED_TRACE(c.line);
        SimConfig config;
        config.facebook.login = c.login;
        Start(config);
        run->Step(0.6);
        // The capture belongs to the fixture and outlives each Start. Clearing it limits the count
        // below to the lines of this login.
        log.Clear();
        const accounts::LoginCounts outcomes = LogIn();
        EXPECT_EQ(outcomes.completed, 0);
        EXPECT_EQ(outcomes.failed, 1);
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_FALSE(run->facebook().IsUserLogin());
    }
}

TEST_F(FacebookTest, OfflineTheLoginFailsAtOnce) {
    Start({}, /*offline*/ true);
    // Made by hand instead of through LogIn, which steps frames before it reports and so could not
    // show that the failure comes at once.
    LoginOutcomes outcomes(run->facebook());
    run->facebook().PerformLogin();
    EXPECT_EQ(outcomes.failed, 1) << "before any frame ran";
    // Well past the usual 0.5 s, so the service is not merely still busy initialising.
    run->Step(2);
    EXPECT_FALSE(run->facebook().IsInitialized()) << "no network: nothing was initialised";
    EXPECT_EQ(outcomes.completed, 0);
}

TEST_F(FacebookTest, ALoginBeforeInitialisationFinishedInitialisesFirst) {
    Start();
    const accounts::LoginCounts outcomes = LogIn();  // asked in the first frame, init takes 0.5 s
    // The login is held until the initialisation is done and then goes on by itself; the caller
    // does not have to ask again.
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_TRUE(run->facebook().IsUserLogin());
}

TEST_F(FacebookTest, TheLoginDialogPausesTheGameUntilThePlayerDecides) {
    Start();
    run->Step(0.6);
    // Keeps the dialog's answer function, so the test can play the player and decide when it
    // likes.
    std::function<void(bool)> decide;
    std::string shownName;
    run->sims->facebook()->SetLoginDialog(
        [&](const std::string& name, std::function<void(bool)> d) {
            shownName = name;
            decide = std::move(d);
        });
    LoginOutcomes outcomes(run->facebook());
    run->facebook().PerformLogin();
    // Step measures real time, which runs on while the time scale is 0. Measured in scaled time
    // this wait would never end.
    run->Step(5);
    // Stops the test here if no dialog was opened, since calling an empty function below would
    // throw.
    ASSERT_TRUE(decide);
    EXPECT_EQ(shownName, "Test Player");
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game is hidden behind the dialog";
    EXPECT_EQ(outcomes.completed + outcomes.failed, 0) << "the player has not decided";
    // The decision both lets the game's time run again and ends the login, with exactly one
    // completed answer.
    decide(true);
    run->Step(0.1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(outcomes.completed, 1);
}

}  // namespace
