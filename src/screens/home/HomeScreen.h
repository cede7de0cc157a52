// The home screen of the scene "Home": the bottom entry of the screen stack while the scene is
// loaded. It starts a race with the selected car and stage, opens the settings, asks for the ad
// banner while it is shown, and offers the Facebook and Apple logins while the player is logged
// in with neither; a login pulls the player's record from the game server behind a waiting
// panel. A login that fails or is cancelled says so in a message; while an account is logged
// in the screen shows who, with a way to log out.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "screens/stack/UIScreen.h"

namespace engine {
class GameObject;
}

class AccountBadge;
struct OrvFacebookUser;

class HomeScreen : public UIScreen {
  public:
    /// The Facebook login button.
    engine::Weak<engine::GameObject> buttonFacebook;
    /// The Sign in with Apple button.
    engine::Weak<engine::GameObject> buttonApple;
    /// Blocks the screen while a login and the following data pull are under way.
    engine::Weak<engine::GameObject> panelWaitingFacebookLogin;
    /// Who is logged in, with the log-out button.
    engine::Weak<AccountBadge> accountBadge;

    /// Shows both login buttons unless the player is logged in (then who is); never the Apple
    /// button where the platform lacks Sign in with Apple.
    void RefreshButtonLoginStatus();
    /// The log-out button: logs out of both accounts (the progress on the device stays).
    void OnLogoutPress(engine::GameObject* button);
    /// The settings button: after the bounce, opens "Settings".
    void DoSettingPress(engine::GameObject* button);
    /// The start button: locks input for 2 s; after the full bounce starts the selected stage.
    void DoSelectMode(engine::GameObject* button);
    /// Counts a game, logs the start and loads "Level" + level.
    void LoadGameMode(int level);
    /// The Facebook button: the waiting panel, then the login.
    void OnClick_Fb_Login();
    /// The Apple button: the waiting panel, then the sign-in.
    void OnClick_Apple_Signin();

    /// The Facebook login succeeded: read the player's identity, then pull their record.
    void LoginCompletedCallBack();
    /// The Facebook login failed: the waiting panel goes.
    void LoginFailCallBack();
    /// The data pull finished: the waiting panel goes.
    void onCompleted();
    /// The data pull failed: the waiting panel goes and both accounts are logged out.
    void onFialed();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnUserInfo(const OrvFacebookUser* user);
    void OnAppleSignin(bool gotCredential);
    void HideWaitingPanel();
    void LogOut();
    static void SayLoginFailed(const std::string& tag);
    bool firstEnableDone_ = false;
};
