/*
 * Fills the five labels through SetLocalized on every enable, so reopening picks up a changed
 * language and absent labels are skipped.
 */
#include "engagement/OrvRateDialog.h"

#include "engagement/RateTexts.h"

void OrvRateDialog::OnEnable() {
    rate_texts::SetLocalized(textTitle, "rate_thank_in_advance");
    rate_texts::SetLocalized(textRateApp, "rate_the_app");
    rate_texts::SetLocalized(textSpreadWord, "rate_spread_the_word");
    rate_texts::SetLocalized(textSendFeedback, "rate_send_feedback");
    rate_texts::SetLocalized(textEmail, "rate_email");
}
