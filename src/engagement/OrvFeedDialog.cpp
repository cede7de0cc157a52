/*
 * Refreshes the form's captions whenever it is enabled; the heading gets its text, but its
 * visibility is left alone.
 */
#include "engagement/OrvFeedDialog.h"

#include "engagement/RateTexts.h"

void OrvFeedDialog::OnEnable() {
    rate_texts::SetLocalized(textYourFeedback, "rate_your_feedback");
    rate_texts::SetLocalized(textSend, "rate_send");
    rate_texts::SetLocalized(textCancel, "rate_cancel");
    rate_texts::Show(khTextCancel, false);
    rate_texts::Show(khTextSend, false);
    rate_texts::Show(textCancel, true);
    rate_texts::Show(textSend, true);
}
