/*
 * Answers each login question afresh through a weak reference to the locator, checking the locator
 * and then the service before use, so that a missing one reads as not logged in.
 */
#include "online/AccountStateFromLocator.h"

#include "online/OrvSigninMethodConstant.h"

bool AccountStateFromLocator::IsFacebookUserLogin() const {
    const OrvGameSystem* system = system_.get();
    return system && system->facebookService && system->facebookService->IsUserLogin();
}

std::optional<SocialAccount> AccountStateFromLocator::AppleSignedInAccount() const {
    const OrvGameSystem* system = system_.get();
    if (!system || !system->appleSigninService || !system->appleSigninService->IsUserSiginin())
        return std::nullopt;
    const AppleAccount& apple = *system->appleSigninService;
    return SocialAccount{apple.UserId(), apple.NickName(), apple.UserEmail(),
                         OrvSigninMethodConstant::APPLE_METHOD};
}
