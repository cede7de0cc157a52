#include "race/OrvWinRace.h"

#include <string>

#include "base/OrvGameSystem.h"
#include "ui/LocalizationManager.h"

void OrvWinRace::OnEnable() {
    isAds = true;
    ShowAds();
}

void OrvWinRace::OnDisable() {
    if (isAds) OrvGameSystem::Instance()->_tapdaqMediatorService->ShowBannter(false, BannerPosition::bottom);
}

void OrvWinRace::SetLevelScore(int bonus, int highScore) {
    if (txtScore)
        txtScore->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txt-bonus") +
                         " +" + std::to_string(bonus);
    if (txtBestScore) txtBestScore->text = std::to_string(highScore) + "m";
}
