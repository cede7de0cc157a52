#include "race/OrvWinRace.h"

#include <string>

#include "base/OrvGameSystem.h"
#include "screens/localization/LocalizationManager.h"

void OrvWinRace::OnEnable() {
    isAds = true;
    ShowAds();
    ShowWatchButton();
}

void OrvWinRace::OnDisable() {
    // A screen going with its scene at shutdown finds the locator gone: nothing to hide then.
    if (OrvGameSystem* system = OrvGameSystem::InstanceIfAny(); isAds && system)
        system->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void OrvWinRace::SetLevelScore(int bonus, int highScore) {
    if (txtScore)
        txtScore->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txt-bonus") +
                         " +" + std::to_string(bonus);
    if (txtBestScore) txtBestScore->text = std::to_string(highScore) + "m";
}
