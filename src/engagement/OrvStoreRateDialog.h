// The texts and the store picture of the invitation to review the game in the store, shown
// after five stars. They name the store of the device the game runs on: Google Play on
// Android, the App Store on iOS, the game's page on a computer or in a browser, which have no
// phone store.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

class OrvStoreRateDialog : public engine::Component {
  public:
    /// Where the players of a device rate the game.
    enum class Store { GooglePlay, AppStore, GamePage };
    engine::Weak<engine::Text> textTitle;   ///< "rate_text_feeling_on_star5"
    engine::Weak<engine::Text> textDes;     ///< the store's "rate_feedback_descript_on_star5_..."
    engine::Weak<engine::Text> textRate;    ///< "rate_button_rate"
    engine::Weak<engine::Text> textCancel;  ///< "rate_cancel"
    /// Shows the store's picture.
    engine::Weak<engine::Image> imageRate;
    /// The Google Play picture.
    engine::UiSprite androidImageRate;
    /// The App Store picture.
    engine::UiSprite iosImageRate;
    /// The game page's picture (no store's).
    engine::UiSprite pageImageRate;

    /// The store of an operating system by its name ("Android", "iOS", "Linux").
    static Store StoreOf(const std::string& operatingSystem);
    /// The description's language tag for store.
    static const char* DescriptionTag(Store store);

    void OnEnable() override;
    void Start() override;
};
