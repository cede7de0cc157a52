// The texts of the feedback form shown after one to four stars, set from the current
// language each time the form is shown; the alternate-script captions stay hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class OrvFeedDialog : public engine::Component {
  public:
    engine::Weak<engine::Text> textYourFeedback;  ///< "rate_your_feedback"
    engine::Weak<engine::Text> textSend;          ///< "rate_send"
    engine::Weak<engine::Text> textCancel;        ///< "rate_cancel"
    engine::Weak<engine::Text> khTextCancel;      ///< alternate-script caption, hidden
    engine::Weak<engine::Text> khTextSend;        ///< alternate-script caption, hidden

    void OnEnable() override;
};
