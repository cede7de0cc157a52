// The home screen: the start button's 2 s lock and the start's order, the settings button, the
// tabs, the banner, and the login road through the account and sync seams (with stand-ins that
// fail honestly, and with doubles that answer as the services will).
#include <functional>
#include <optional>

#include "base/AppleAccount.h"
#include "base/DataSync.h"
#include "base/FacebookAccount.h"
#include "content/home/HomeFixture.h"
#include "data/OrvFacebookUser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace home_test {
namespace {

// Drives the home screen through taps, presses and simulated time, then checks what is shown, what
// is logged and which service calls were made. The doubles hold flags that a test sets and
// counters that it reads. Facebook logins and record pulls do not finish by themselves: the test
// invokes the completed or failed callback to play the next step, while the Apple double answers
// inside the click. Tests that use the doubles install them with UseDoubles before OpenHome, and
// TearDown leaves the Home scene while they are still alive.
struct FacebookDouble : FacebookAccount {
    bool loggedIn = false;
    bool cancelled = false;
    // Empty stands for an identity that cannot be read: PullUserInfo then passes null and leaves
    // loggedIn alone.
    std::optional<OrvFacebookUser> user;
    int logins = 0, logouts = 0;
    bool LastLoginCancelled() const override { return cancelled; }
    bool IsInitialized() const override { return true; }
    // Only counts. The login stays pending until the test invokes LoginCompletedCallBack or
    // LoginFailCallBack.
    void PerformLogin() override { ++logins; }
    void PullUserInfo(std::function<void(const OrvFacebookUser*)> callback) override {
        // The login takes effect here, before the callback runs, so code that asks IsUserLogin
        // from inside the callback already sees true.
        if (user) loggedIn = true;
        // The pointer leads into this double's own optional and is good only until user is reset
        // or replaced.
        callback(user ? &*user : nullptr);
    }
    bool IsUserLogin() const override { return loggedIn; }
    void PerformFacebookLogout(std::function<void()> callback) override {
        ++logouts;
        // Cleared before the callback, so a screen that refreshes from it finds nobody logged in.
        loggedIn = false;
        if (callback) callback();
    }
};

struct AppleDouble : AppleAccount {
    bool supported = true;
    bool answer = false;  // a credential or none
    bool IsCurrentPlatformSupported() const override { return supported; }
    // The signed-in state lives in the preferences and not in a flag, so a test can sign in by
    // writing the key, and a removed key means signed out.
    bool IsUserSiginin() const override { return !UserId().empty(); }
    void ClickToSignin(SigninCallback callback) override {
        // A sign-in with no credential writes no id, so IsUserSiginin keeps its earlier answer.
        if (!answer) return callback(std::nullopt);
        // Stored before the callback, so the player already counts as signed in when the screen
        // handles the credential.
        platform::Prefs().SetString(AppleUserIdKey, "apple-7");
        callback(platform::AppleCredential{.kind = platform::AppleCredential::Kind::AppleId,
                                           .user = "apple-7",
                                           .email = std::nullopt,
                                           .fullName = std::nullopt,
                                           .identityToken = std::nullopt});
    }
    std::string UserId() const override { return platform::Prefs().GetString(AppleUserIdKey); }
    std::string UserEmail() const override { return ""; }
    void UserEmail(const std::string&) override {}
    std::string NickName() const override { return ""; }
    void NickName(const std::string&) override {}
    void ClearUserId() override { platform::Prefs().DeleteKey(AppleUserIdKey); }
    void Update() override {}
};

struct SyncDouble : DataSync {
    int pulls = 0;
    // Only counts. The pull stays under way until the test invokes DataSync::onCompleted or
    // DataSync::onFialed.
    void PullDataFromServer() override { ++pulls; }
};

struct BannerRecorder : AdAdapter {
    // Keeps the calls in order, so a test can check the sequence and also catch a repeated show or
    // hide.
    std::vector<bool> shown;
    void ShowBannter(bool is_show, BannerPosition position) override {
        EXPECT_EQ(position, BannerPosition::bottom);
        shown.push_back(is_show);
    }
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override {}
    void ShowRewardBasedVideo() override {}
};

class HomeScreenTest : public HomeFixture {
  protected:
    FacebookDouble facebook;
    AppleDouble apple;
    SyncDouble sync;

    // The doubles die before the engine: the home screen must be gone by then.
    void TearDown() override { engine.LoadSceneNow("Level0"); }

    // Hands out plain pointers to members of this fixture, which is why TearDown has to leave the
    // Home scene first.
    void UseDoubles() {
        OrvGameSystem* system = OrvGameSystem::Instance();
        system->facebookService = &facebook;
        system->appleSigninService = &apple;
        system->dataServerService = &sync;
    }
    // A name that Element does not find counts as not shown, so a misspelled name would pass an
    // EXPECT_FALSE unnoticed.
    bool Shown(const std::string& name) { return Element(name) != nullptr; }
    bool Waiting() { return Shown("PanelWaitingLogin"); }
    std::string Text(const std::string& name) { return Get<engine::Text>(name)->text; }
    // Counts log entries with the dialog prefix and this message. The prefix alone, as used
    // further down, counts dialogs of any wording.
    int Said(const std::string& message) { return log.Count("Device: dialog " + message); }
};

TEST_F(HomeScreenTest, StartLocksInputFor2SecondsAndStartsTheSelectedStageOnce) {
    data().UnlockStage(1);
    data().stageSelect(1);
    OpenHome();
    Tap("BtnStart");
    Seconds(0.3);
    // Well past an ordinary button's 0.25 s, the screen still takes no touch.
    EXPECT_FALSE(InputManager::isTouchAvailable());
    // This tap and the next fall inside the lock. The missing StagesPanel shows that the tab
    // ignored its tap; the single BT-START and the play counter of 1 show that the second start
    // did nothing.
    Tap("BtnStart");
    Tap("TabStages");
    EXPECT_EQ(Element("StagesPanel"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Home");
    Seconds(0.5);
    EXPECT_EQ(engine.activeSceneName(), "Level1");
    EXPECT_EQ(data().GamePlayCounter(), 1);
    EXPECT_EQ(Events("B"), (std::vector<std::string>{"BT-START"}));
    // The order matters too: the car is reported before the stage, each with its selected index.
    EXPECT_EQ(Events("Select"), (std::vector<std::string>{"SelectCar_0", "SelectStage_1"}));
}

TEST_F(HomeScreenTest, TheSettingsButtonOpensSettingsWhenTheScreenExists) {
    OpenHome();
    Press("BtnSettings");
    EXPECT_EQ(Logged("BT-Setting"), 1);
    EXPECT_TRUE(log.Contains("no screen template at Prefabs/UIScreens/Settings"));
    EXPECT_EQ(Top(), "HomeScreen");
    // Registered only after the failed press, so the second press also proves that the failure
    // left the button working and was not remembered.
    engine.RegisterTemplate("Prefabs/UIScreens/Settings", [](engine::GameObject& root) {
        engine::RectTransform::Of(&root)->Stretch();
    });
    Press("BtnSettings");
    EXPECT_EQ(Top(), "Settings");
}

TEST_F(HomeScreenTest, EachTabShowsItsPanelAndCoversTheOtherTabs) {
    OpenHome();
    const char* tabs[] = {"TabCars", "TabStages", "TabTune"};
    const char* panels[] = {"CarsPanel", "StagesPanel", "TunePanel"};
    // Starts away from the cars tab, which is open at first, and comes back to it last. An open
    // tab's button is not interactable, so pressing TabCars first would test nothing.
    for (int pick : {1, 2, 0}) {
        Press(tabs[pick]);
        for (int i = 0; i < 3; ++i) {
            // For pick 1 only StagesPanel may show, TabCars and TabTune carry a cover, and
            // TabStages alone refuses presses.
            EXPECT_EQ(Shown(panels[i]), i == pick) << tabs[pick] << " " << panels[i];
            EXPECT_EQ(Shown(std::string(tabs[i]) + "/Cover"), i != pick)
                << tabs[pick] << " " << tabs[i];
            EXPECT_EQ(Get<engine::Button>(tabs[i])->interactable, i != pick);
        }
    }
    EXPECT_EQ(Logged("Home_StageSelect"), 1);
    // TabCars is pressed once in the loop, so one of the two events does not come from that press.
    EXPECT_EQ(Logged("Home_CarSelect"), 2);
}

TEST_F(HomeScreenTest, TheBannerShowsWithTheScreenAndGoesWithIt) {
    static BannerRecorder banner;  // outlives the engine, which keeps pointing at it
    OrvGameSystem::Instance()->_tapdaqMediatorService = &banner;
    OpenHome();
    EXPECT_EQ(banner.shown, std::vector<bool>{true});
    engine.LoadSceneNow("Level0");
    EXPECT_EQ(banner.shown, (std::vector<bool>{true, false}));
}

TEST_F(HomeScreenTest, WithoutAccountServicesTheLoginFailsAndSaysSoOnce) {
    OpenHome();
    // Two failed attempts, yet the log line below is expected once: the report must not repeat
    // with each press.
    for (int i = 0; i < 2; ++i) {
        Press("BtnFacebook");
        EXPECT_FALSE(Waiting());
    }
    EXPECT_EQ(log.Count("Facebook: no Facebook service yet; login failed"), 1);
    EXPECT_TRUE(Shown("BtnFacebook"));
    // Without its service nothing offers Sign in with Apple.
    EXPECT_FALSE(Shown("BtnApple"));
}

TEST_F(HomeScreenTest, AFacebookLoginPullsTheRecordBehindTheWaitingPanel) {
    UseDoubles();
    facebook.user = OrvFacebookUser{.email = "ann@example.com",
                                    .userName = "Ann",
                                    .userId = "fb-1",
                                    .profileUrl = "",
                                    .score = 0};
    OpenHome();
    Press("BtnFacebook");
    EXPECT_EQ(facebook.logins, 1);
    EXPECT_TRUE(Waiting());
    // The screen now reads the identity through PullUserInfo, which returns Ann and marks her
    // logged in, and only then starts the pull.
    facebook.LoginCompletedCallBack.Invoke();
    EXPECT_EQ(sync.pulls, 1);
    EXPECT_TRUE(Waiting());
    // The login buttons go as soon as the account is known, while the panel still waits for the
    // record.
    EXPECT_FALSE(Shown("BtnFacebook"));
    EXPECT_FALSE(Shown("BtnApple"));
    DataSync::onCompleted.Invoke();
    EXPECT_FALSE(Waiting());
}

TEST_F(HomeScreenTest, ALoginWithoutIdentityOrAFailedLoginTakesThePanelDown) {
    UseDoubles();
    OpenHome();
    Press("BtnFacebook");
    // With no user set, PullUserInfo passes null: the screen logs out again and starts no pull.
    facebook.LoginCompletedCallBack.Invoke();  // the identity cannot be read
    EXPECT_EQ(facebook.logouts, 1);
    EXPECT_EQ(sync.pulls, 0);
    EXPECT_FALSE(Waiting());
    Press("BtnFacebook");
    facebook.LoginFailCallBack.Invoke();
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Shown("BtnFacebook"));
}

TEST_F(HomeScreenTest, AFailedPullLogsOutOfBothAccounts) {
    UseDoubles();
    apple.answer = true;
    OpenHome();
    // The Apple double answers during the press, so the pull has already begun when Press returns.
    Press("BtnApple");
    EXPECT_EQ(sync.pulls, 1);
    EXPECT_FALSE(Shown("BtnApple"));
    // Set by hand so that both accounts are signed in when the pull fails and each logout can be
    // checked.
    facebook.loggedIn = true;
    DataSync::onFialed.Invoke();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(facebook.logouts, 1);
    EXPECT_FALSE(platform::Prefs().HasKey(AppleAccount::AppleUserIdKey));
    EXPECT_TRUE(Shown("BtnFacebook"));
    EXPECT_TRUE(Shown("BtnApple"));
}

TEST_F(HomeScreenTest, WithoutSignInWithAppleTheAppleButtonNeverShows) {
    UseDoubles();
    apple.supported = false;
    OpenHome();
    EXPECT_TRUE(Shown("BtnFacebook"));
    EXPECT_FALSE(Shown("BtnApple"));
    // A failed pull brings login buttons back, so this checks that the refresh still asks whether
    // the platform supports Apple.
    DataSync::onFialed.Invoke();
    EXPECT_FALSE(Shown("BtnApple"));
}

TEST_F(HomeScreenTest, AFailedOrCancelledLoginSaysSo) {
    struct Case {
        const char* what;
        bool online;
        std::function<void()> fail;
        const char* said;
    };
    const Case cases[] = {
        {"a refused Facebook login", true,
         [this] {
             Press("BtnFacebook");
             facebook.LoginFailCallBack.Invoke();
         },
         "Facebook login failed. Please try again."},
        {"a cancelled Facebook login", true,
         [this] {
             // Set before the failure is invoked, because the failure callback carries no reason
             // and the screen has to ask LastLoginCancelled.
             facebook.cancelled = true;
             Press("BtnFacebook");
             facebook.LoginFailCallBack.Invoke();
         },
         "Facebook login cancelled."},
        {"a Facebook login without the player's identity", true,
         [this] {
             Press("BtnFacebook");
             facebook.LoginCompletedCallBack.Invoke();
         },
         "Facebook login failed. Please try again."},
        {"an Apple sign-in with no credential", true, [this] { Press("BtnApple"); },
         "Sign in with Apple did not go through. Please try again."},
        {"the record pull after a login", true,
         [this] {
             apple.answer = true;
             Press("BtnApple");
             DataSync::onFialed.Invoke();
         },
         "Your progress could not be loaded from the game server, so you are logged out. Please "
         "try again later."},
        {"any login without a network", false,
         [this] {
             // The same steps as the refused login in the first case; only the network state
             // differs, and it decides the message.
             Press("BtnFacebook");
             facebook.LoginFailCallBack.Invoke();
         },
         "No internet connection. Please check your network and try again."},
    };
    UseDoubles();
    OpenHome();
    for (const Case& c : cases) {
        // The cases share one open screen, so each starts from logged out, online or offline as
        // stated, with an empty log. The Apple id needs no reset, since the failed pull that
        // follows its only successful sign-in deletes it.
        facebook.loggedIn = facebook.cancelled = false;
        facebook.user.reset();
        apple.answer = false;
        services.SetOffline(!c.online);
        log.Clear();
        c.fail();
        EXPECT_EQ(Said(c.said), 1) << c.what;
        // Catches a second dialog with other words, which the count of the expected message would
        // miss.
        EXPECT_EQ(log.Count("Device: dialog "), 1) << c.what << ": one message";
        EXPECT_FALSE(Waiting()) << c.what;
        EXPECT_TRUE(Shown("BtnFacebook")) << c.what;
    }
    // Nobody was logged in and nothing was under way: a failed pull has nothing to say.
    log.Clear();
    DataSync::onFialed.Invoke();
    EXPECT_EQ(log.Count("Device: dialog "), 0);
}

TEST_F(HomeScreenTest, WhileSignedInTheScreenShowsWhoAndLogsOutOfBoth) {
    UseDoubles();
    services.SetOffline(false);
    facebook.user = OrvFacebookUser{.email = "ann@example.com",
                                    .userName = "ann Lee",
                                    .userId = "fb-1",
                                    .profileUrl = "",
                                    .score = 0};
    // The device already holds the same name and id as the Facebook user, so the login brings back
    // the same player.
    data().UserName("ann Lee");
    data().UserId("fb-1");
    OpenHome();
    EXPECT_FALSE(Shown("AccountBadge")) << "nobody is signed in";
    Press("BtnFacebook");
    facebook.LoginCompletedCallBack.Invoke();
    DataSync::onCompleted.Invoke();
    ASSERT_TRUE(Shown("AccountBadge"));
    EXPECT_EQ(Text("lblAccountName"), "ann Lee");
    // The initial is the first letter of the name in upper case: "ann Lee" gives "A".
    EXPECT_EQ(Text("lblInitial"), "A") << "no picture is cached: the initial stands in";
    EXPECT_FALSE(Shown("BtnFacebook"));

    platform::Prefs().SetString(AppleAccount::AppleUserIdKey, "apple-7");  // both, as after a pull
    Press("BtnLogout");
    EXPECT_EQ(facebook.logouts, 1);
    EXPECT_FALSE(platform::Prefs().HasKey(AppleAccount::AppleUserIdKey));
    EXPECT_FALSE(Shown("AccountBadge"));
    EXPECT_TRUE(Shown("BtnFacebook"));
    EXPECT_TRUE(Shown("BtnApple"));
    EXPECT_EQ(Logged("BT-Logout"), 1);
    EXPECT_EQ(data().UserName(), "ann Lee") << "the identity and progress on the device stay";

    // An Apple account that gave only a blank name still says the player is signed in.
    apple.answer = true;
    // The credential has no full name and NickName is empty. The device still stores "ann Lee",
    // but the label must not borrow it.
    Press("BtnApple");
    DataSync::onCompleted.Invoke();
    EXPECT_EQ(Text("lblAccountName"), "Signed in");
}

}  // namespace
}  // namespace home_test
