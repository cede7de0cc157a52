// The texts of the rating screen's main dialog, set from the current language each time the
// dialog is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class OrvRateDialog : public engine::Component {
  public:
    engine::Weak<engine::Text> textTitle;         ///< "rate_thank_in_advance"
    engine::Weak<engine::Text> textRateApp;       ///< "rate_the_app"
    engine::Weak<engine::Text> textSpreadWord;    ///< "rate_spread_the_word"
    engine::Weak<engine::Text> textSendFeedback;  ///< "rate_send_feedback"
    engine::Weak<engine::Text> textEmail;         ///< "rate_email"

    void OnEnable() override;
};
