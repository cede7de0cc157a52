/*
 * Handles the buttons of the settings screen and hides the ad banner while the screen is enabled.
 * Each handler wraps its work in Tap and reaches the stack manager or the help service from there.
 * None of the actions captures this component, so they do not depend on the screen still existing
 * when they run.
 */
#include "screens/settings/Settings.h"

#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/StackManager.h"

namespace {
// Gives the handlers one lock and one bounce. The action is handed on, not called here, so its
// captures must own what they use.
void Tap(engine::GameObject* button, std::function<void()> action) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short, std::move(action));
}
}  // namespace

void Settings::OnEnable() {
    OrvGameSystem::Instance()->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void Settings::OnDisable() {
    // The screen also goes when its scene does; the locator may be gone already at the very end.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny())
        system->_tapdaqMediatorService->ShowBannter(true, BannerPosition::bottom);
}

void Settings::OnRateButtonPressed(engine::GameObject* button) {
    Tap(button, [] { StackManager::Instance()->SpwanRateSystem(); });
}

void Settings::OnCloseButtonPressed(engine::GameObject* button) {
    Tap(button, [] { StackManager::Instance()->OnBackButtonPressed(); });
}

void Settings::OnSelectLanguageButtonPressed(engine::GameObject* button) {
    Tap(button, [] { StackManager::Instance()->SpawnUIScreen("SelectLanguage", true); });
}

void Settings::OnControlsButtonPressed(engine::GameObject* button) {
    Tap(button, [] { StackManager::Instance()->SpawnUIScreen("Controls", true); });
}

void Settings::OnSupportButtonPressed(engine::GameObject* button) {
    // Built at the press in the current language and copied into the action, which may outlive
    // this call.
    const std::string subject =
        "Feedback on " + LocalizationManager::Instance()->GetLocalizedTextForTag("txtTitle");
    Tap(button, [subject] { OrvGameSystem::Instance()->_helpService->SendMail(subject, ""); });
}
