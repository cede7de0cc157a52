#include "engagement/OrvStoreRateDialog.h"

#include "engagement/RateTexts.h"

void OrvStoreRateDialog::OnEnable() {
    rate_texts::SetLocalized(textTitle, "rate_text_feeling_on_star5");
    rate_texts::SetLocalized(textDes, "rate_feedback_descript_on_star5_playstore");
    rate_texts::SetLocalized(textRate, "rate_button_rate");
    rate_texts::SetLocalized(textCancel, "rate_cancel");
}

// The game's page is in the Google Play store, so its picture is the one shown.
void OrvStoreRateDialog::Start() {
    if (imageRate) imageRate->sprite = androidImageRate;
}
