// The texts and the store picture of the invitation to review the game in the store, shown
// after five stars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

class OrvStoreRateDialog : public engine::Component {
  public:
    engine::Weak<engine::Text> textTitle;   ///< "rate_text_feeling_on_star5"
    engine::Weak<engine::Text> textDes;     ///< "rate_feedback_descript_on_star5_playstore"
    engine::Weak<engine::Text> textRate;    ///< "rate_button_rate"
    engine::Weak<engine::Text> textCancel;  ///< "rate_cancel"
    /// Shows the store's picture.
    engine::Weak<engine::Image> imageRate;
    /// The Google Play picture (the one this game shows).
    engine::UiSprite androidImageRate;
    /// The App Store picture.
    engine::UiSprite iosImageRate;

    void OnEnable() override;
    void Start() override;
};
