/*
 * Fills the labels on every enable but sets the picture once, in Start. Both steps pass the
 * operating system's name through StoreOf, so the wording and the picture name the same store.
 */
#include "engagement/OrvStoreRateDialog.h"

#include "engagement/RateTexts.h"
#include "platform/device.h"

void OrvStoreRateDialog::OnEnable() {
    // Looked up again on each enable, so a language changed in between shows at the next opening.
    rate_texts::SetLocalized(textTitle, "rate_text_feeling_on_star5");
    rate_texts::SetLocalized(textDes,
                             DescriptionTag(StoreOf(platform::Device::OperatingSystemName())));
    rate_texts::SetLocalized(textRate, "rate_button_rate");
    rate_texts::SetLocalized(textCancel, "rate_cancel");
}

void OrvStoreRateDialog::Start() {
    if (!imageRate) return;
    switch (StoreOf(platform::Device::OperatingSystemName())) {
        case Store::GooglePlay:
            imageRate->sprite = androidImageRate;
            break;
        case Store::AppStore:
            imageRate->sprite = iosImageRate;
            break;
        case Store::GamePage:
            imageRate->sprite = pageImageRate;
            break;
    }
}

OrvStoreRateDialog::Store OrvStoreRateDialog::StoreOf(const std::string& operatingSystem) {
    if (operatingSystem == "Android") return Store::GooglePlay;
    if (operatingSystem == "iOS") return Store::AppStore;
    // The match is exact, so "Linux" or an empty name ends here and gets the "_web" text.
    return Store::GamePage;
}

const char* OrvStoreRateDialog::DescriptionTag(Store store) {
    switch (store) {
        case Store::GooglePlay:
            return "rate_feedback_descript_on_star5_playstore";
        case Store::AppStore:
            return "rate_feedback_descript_on_star5_appstore";
        case Store::GamePage:
            break;
    }
    // Standing after the switch, this return also covers a value outside the enumerators.
    return "rate_feedback_descript_on_star5_web";
}
