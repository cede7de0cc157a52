/*
 * Reuses the tuning row's refresh and payment steps but replaces where the level comes from, how
 * it is written and how a purchase is stored. The level is the charge count, so it indexes prices
 * just as a tuning level does.
 */
#include "screens/tuning/OrvNitroItem.h"

#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"

void OrvNitroItem::OnEnable() {
    // The base call keeps the row subscribed to balance changes.
    OrvTuneItem::OnEnable();
    LocalizationManager::OnLanguageChangedEvent.Add(this, &OrvNitroItem::OnLanguageChanged);
}

void OrvNitroItem::OnDisable() {
    OrvTuneItem::OnDisable();
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &OrvNitroItem::OnLanguageChanged);
}

// The row's text is put together here, not by a tag on its label, so it follows a language
// change by itself.
void OrvNitroItem::OnLanguageChanged(std::string) {
    UpdateLevelText();
}

void OrvNitroItem::Initialize(int) {
    // Not clamped, unlike a tuning level: with 10 prices and 12 charges the text shows 12, and the
    // row counts as complete.
    level = OrvGameData::Instance()->nitroAmount();
    LoadInfo();
}

void OrvNitroItem::UpdateLevelText() {
    if (lblLevel)
        lblLevel->text =
            LocalizationManager::Instance()->GetLocalizedTextForTag("txt-tune-amount") + " : " +
            std::to_string(level);
}

bool OrvNitroItem::StorePurchase(int next, int price) {
    return OrvGameData::Instance()->BuyNitro(next, price);
}

void OrvNitroItem::UpLevel() {
    if (!PayNextLevel()) return;
    OrvGameData* data = OrvGameData::Instance();
    LoadInfo();
    OrvGameSystem::Instance()->fireBaseManager->LogScreen("BT-Buy-Nitro-" + std::to_string(level));
    data->PushDataToServer();
}
