/*
 * Runs the home screen's buttons and keeps its login controls in step with the two accounts. A
 * login raises the waiting panel; its callback then either starts PullDataFromServer, leaving the
 * panel up until onCompleted or onFialed, or lowers the panel and shows a message. The Facebook
 * and data events are listened to between OnEnable and OnDisable. Callbacks that need the screen
 * after a bounce or a service answer hold it weakly, since it may be gone by then.
 */
#include "screens/home/HomeScreen.h"

#include <optional>
#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "data/SaturatingAdd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/device.h"
#include "platform/services.h"
#include "screens/home/AccountBadge.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"
#include "screens/stack/StackManager.h"

void HomeScreen::OnEnable() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    if (!firstEnableDone_) {
        firstEnableDone_ = true;
        system->ClearNonUsingAsset();
        HideWaitingPanel();
        system->_tapdaqMediatorService->ShowBannter(true, BannerPosition::bottom);
        RefreshButtonLoginStatus();
    }
    // Outside the block that runs once: OnDisable removes these listeners, so they have to be
    // added again on every enable.
    system->facebookService->LoginCompletedCallBack.Add(this, &HomeScreen::LoginCompletedCallBack);
    system->facebookService->LoginFailCallBack.Add(this, &HomeScreen::LoginFailCallBack);
    DataSync::onCompleted.Add(this, &HomeScreen::onCompleted);
    DataSync::onFialed.Add(this, &HomeScreen::onFialed);
}

void HomeScreen::OnDisable() {
    // These two events are reached without the locator, so they are let go before the return that
    // a missing locator causes.
    DataSync::onCompleted.Remove(this, &HomeScreen::onCompleted);
    DataSync::onFialed.Remove(this, &HomeScreen::onFialed);
    // At the end of a run the locator may already be gone.
    OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
    if (!system) return;
    system->facebookService->LoginCompletedCallBack.Remove(this,
                                                           &HomeScreen::LoginCompletedCallBack);
    system->facebookService->LoginFailCallBack.Remove(this, &HomeScreen::LoginFailCallBack);
    system->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void HomeScreen::HideWaitingPanel() {
    OrvGameExtension::SetActiveOp(panelWaitingFacebookLogin.get(), false);
}

void HomeScreen::RefreshButtonLoginStatus() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    const bool loggedIn =
        system->facebookService->IsUserLogin() || !system->appleSigninService->UserId().empty();
    OrvGameExtension::SetActiveOp(buttonFacebook.get(), !loggedIn);
    OrvGameExtension::SetActiveOp(buttonApple.get(), !loggedIn);
    // Comes after the line that shows the button to a logged-out player, so that a platform
    // without support has the last word.
    if (!system->appleSigninService->IsCurrentPlatformSupported())
        OrvGameExtension::SetActiveOp(buttonApple.get(), false);
    if (AccountBadge* badge = accountBadge.get()) badge->Refresh();
}

void HomeScreen::DoSettingPress(engine::GameObject* button) {
    // A press that PressButton turns down returns before the log line and is not counted.
    if (!PressButton(button, input_locks::kTap, ButtonBounce::Short,
                     [] { StackManager::Instance()->SpawnUIScreen("Settings", true); }))
        return;
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("BT-Setting");
}

void HomeScreen::DoSelectMode(engine::GameObject* button) {
    PressButton(button, input_locks::kStartRace, ButtonBounce::Full,
                [self = engine::Weak<HomeScreen>(this)] {
                    // Read inside the callback, so the stage is the one selected when the race
                    // starts, not the one at the press.
                    if (self) self->LoadGameMode(OrvGameData::Instance()->stageSelect());
                });
}

void HomeScreen::LoadGameMode(int level) {
    OrvGameData* data = OrvGameData::Instance();
    data->GamePlayCounter(SaturatingAdd(data->GamePlayCounter(), 1));
    OrvGameSystem* system = OrvGameSystem::Instance();
    system->fireBaseManager->LogScreen("BT-START");
    system->fireBaseManager->LogScreen("SelectCar_" + std::to_string(data->carSelect()));
    system->fireBaseManager->LogScreen("SelectStage_" + std::to_string(data->stageSelect()));
    const std::string scene = "Level" + std::to_string(level);
    // For level 12, "Level12" is tried first and "Level0" if that cannot be loaded; the log above
    // names the selected stage either way.
    if (!engine().LoadScene(scene)) engine().LoadScene("Level0");
    system->ClearNonUsingAsset();
}

void HomeScreen::OnClick_Fb_Login() {
    // The panel goes up first: a login that fails at once (no network) takes it down again.
    OrvGameExtension::SetActiveOp(panelWaitingFacebookLogin.get(), true);
    OrvGameSystem::Instance()->facebookService->PerformLogin();
}

void HomeScreen::OnClick_Apple_Signin() {
    // The panel named for Facebook serves this login too, which lets both logins share the
    // handlers that lower it.
    OrvGameExtension::SetActiveOp(panelWaitingFacebookLogin.get(), true);
    OrvGameSystem::Instance()->appleSigninService->ClickToSignin(
        [self =
             engine::Weak<HomeScreen>(this)](std::optional<platform::AppleCredential> credential) {
            // Only whether a credential came is passed on; its contents are not used here.
            if (self) self->OnAppleSignin(credential.has_value());
        });
}

void HomeScreen::OnAppleSignin(bool gotCredential) {
    if (gotCredential) {
        // The panel stays up on this path: the pull has only begun, and onCompleted or onFialed
        // lowers it.
        OrvGameSystem::Instance()->dataServerService->PullDataFromServer();
    } else {
        HideWaitingPanel();
        SayLoginFailed("txt-login-failed-apple");
    }
    RefreshButtonLoginStatus();
}

void HomeScreen::LoginCompletedCallBack() {
    OrvGameSystem::Instance()->facebookService->PullUserInfo(
        [self = engine::Weak<HomeScreen>(this)](const OrvFacebookUser* user) {
            if (self) self->OnUserInfo(user);
        });
}

// A null user means the identity did not come. The login is then undone, so that the player does
// not stay logged in without a record pulled, and this happens before the refresh because the
// refresh reads the login state.
void HomeScreen::OnUserInfo(const OrvFacebookUser* user) {
    OrvGameSystem* system = OrvGameSystem::Instance();
    if (user) {
        system->dataServerService->PullDataFromServer();
    } else {
        system->facebookService->PerformFacebookLogout(nullptr);
        HideWaitingPanel();
        SayLoginFailed("txt-login-failed-facebook");
    }
    RefreshButtonLoginStatus();
}

void HomeScreen::LoginFailCallBack() {
    HideWaitingPanel();
    // A cancelled login has its own text, but SayLoginFailed replaces either one when the device
    // is offline.
    SayLoginFailed(OrvGameSystem::Instance()->facebookService->LastLoginCancelled()
                       ? "txt-login-cancelled-facebook"
                       : "txt-login-failed-facebook");
}

void HomeScreen::SayLoginFailed(const std::string& tag) {
    // Without a network no login can work: that is what the player needs to hear.
    LocalizationManager* texts = LocalizationManager::Instance();
    const std::string why = platform::Device::IsInternetReachable() ? tag : "txt-no-internet";
    platform::Device::ShowDialog(texts->GetLocalizedTextForTag(why),
                                 texts->GetLocalizedTextForTag("txt-ok"));
}

void HomeScreen::OnLogoutPress(engine::GameObject* button) {
    if (!PressButton(button, input_locks::kTap, ButtonBounce::Short,
                     [self = engine::Weak<HomeScreen>(this)] {
                         if (self) self->LogOut();
                     }))
        return;
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("BT-Logout");
}

void HomeScreen::LogOut() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    // Both accounts are cleared without asking which was in use; the refresh comes last because it
    // reads them.
    system->facebookService->PerformFacebookLogout(nullptr);
    system->appleSigninService->ClearUserId();
    RefreshButtonLoginStatus();
}

// The panel is all that is left to do: OnUserInfo and OnAppleSignin refresh the buttons as soon as
// they have started the pull.
void HomeScreen::onCompleted() {
    HideWaitingPanel();
}

void HomeScreen::onFialed() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    // The player hears of it when it ends their login or logs them out.
    const engine::GameObject* waiting = panelWaitingFacebookLogin.get();
    // Tested before the panel is hidden and the accounts are logged out below, since those steps
    // wipe out the very signs looked at here. A pull that fails with no panel up and nobody logged
    // in stays silent.
    if ((waiting && waiting->activeSelf()) || system->facebookService->IsUserLogin() ||
        !system->appleSigninService->UserId().empty())
        SayLoginFailed("txt-login-failed-server");
    HideWaitingPanel();
    system->facebookService->PerformFacebookLogout(nullptr);
    platform::Prefs().DeleteKey(AppleAccount::AppleUserIdKey);
    RefreshButtonLoginStatus();
}
