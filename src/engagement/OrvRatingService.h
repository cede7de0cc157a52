// The rating screen ("RateSystem"): five stars; one to four lead to a feedback form mailed to
// support, five to an invitation to review the game in the store. Beside the stars the screen
// offers a direct feedback mail, a mail that recommends the game to a friend, and the
// studio's social page. Every button passes the input gate, clicks and bobbles; its effect
// follows when the bobble calls back. The screen leaves only through its own buttons: the
// closing animation "RateAnimator_Out" ends in CloseRateDialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engagement/OrvStarRate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class AnimatorStateMachine;
class Image;
class InputField;
class Text;
}  // namespace engine

/// How the studio answers a rating of one to four stars.
struct DevReactionWord {
    std::string reactionFeeling;  ///< how the studio feels about the rating
    std::string askToImprove;     ///< what it asks the player
};

class OrvRatingService : public engine::Component {
  public:
    /// The name of the closing animation's state.
    static constexpr const char* OUT_STATE = "RateAnimator_Out";

    /// The main dialog: its image is the dimmed background, its first child the content.
    engine::Weak<engine::GameObject> rateDialog;
    engine::Weak<engine::GameObject> feedBackDialog;          ///< feedback form, 1 to 4 stars
    engine::Weak<engine::GameObject> storeRateDialog;         ///< store invitation, 5 stars
    engine::Weak<engine::GameObject> sendFeedBackDialog;      ///< direct feedback form
    engine::UiSprite starEnabled;                             ///< picture of a lit star
    engine::UiSprite starDisabled;                            ///< picture of an unlit star
    engine::Weak<engine::InputField> inputFieldRateFeedBack;  ///< the feedback form's text
    engine::Weak<engine::InputField> inputFieldMailFeedBack;  ///< the direct feedback's text
    engine::Weak<engine::Text> textFeelingReaction;           ///< the form's reaction line
    engine::Weak<engine::Text> textAskToImprove;              ///< the form's request line
    engine::Weak<engine::Text> khTextFeelingReaction;         ///< alternate-script reaction, hidden
    engine::Weak<engine::Text> khTextAskToImprove;            ///< alternate-script request, hidden
    engine::Weak<engine::Text> txtFealingReaction;  ///< where the form writes its reaction
    engine::Weak<engine::Text> txtAskToImprove;     ///< where the form writes its request
    DevReactionWord reaction1, reaction2, reaction3, reaction4;  ///< answers to 1..4 stars
    /// The five stars in display order.
    std::vector<engine::Weak<OrvStarRate>> starRates;
    /// Plays the closing animation.
    engine::Weak<engine::AnimatorStateMachine> anim;
    engine::Weak<engine::GameObject> rateStar;    ///< the star view, shown
    engine::Weak<engine::GameObject> rateDirect;  ///< the direct-rate view, hidden
    engine::Weak<engine::Text> txtTitleRateIOS;   ///< set in the template
    engine::Weak<engine::Text> txtIosBtRate;      ///< set in the template
    /// The chosen number of stars, 1 to 5.
    int rateValue = 1;

    // ---- the buttons (each takes the pressed button)
    /// Lights the stars up to the pressed one; then the feedback form or the store invitation.
    void SelectStar(engine::GameObject* button);
    /// Mails the feedback form with the rating in its subject.
    void SendRating(engine::GameObject* button);
    void CloseFeedBackButton(engine::GameObject* button);
    /// Opens the store page (with a network), marks the player as having rated and closes.
    void GotoRateOnStore(engine::GameObject* button);
    void CloseStoreRateButton(engine::GameObject* button);
    void OpenSendFeedBackButton(engine::GameObject* button);
    /// Mails the direct feedback.
    void SendDirectFeedback(engine::GameObject* button);
    void CloseSendFeedBackButton(engine::GameObject* button);
    /// Composes the mail that recommends the game, with the store page's address.
    void ShareToEmail(engine::GameObject* button);
    /// Opens the studio's social page (with a network).
    void GotoLikePage(engine::GameObject* button);
    /// Plays the closing animation.
    void CloseRateButton(engine::GameObject* button);

    // ---- the dialogs
    /// Hides the banner, shows the screen, fades the background in and lights the first star.
    void OpenRateDialog();
    /// Removes the screen from the stack and destroys it.
    void CloseRateDialog();
    void OpenFeedBackDialog();
    void CloseFeedBackDialog();
    void OpenStoreRateDialog();
    void CloseStoreRateDialog();
    void CloseSendFeedBackDialog();
    /// Unlights every star.
    void DisableAllStars();
    /// Hides the content, fades the background in to 0.86, then shows the content again.
    void FadeOut();

    void OnEnable() override;

  private:
    using Action = std::function<void()>;
    bool Press(engine::GameObject* button, Action after, Action now = {});
    void LightStars(int count);
    void OpenAddress(const std::string& address);
    void ShowNoInternet();
    engine::Routine FadeBackground(engine::Weak<engine::Image> background,
                                   engine::Weak<engine::GameObject> content);

    engine::RoutineHandle fade_;
};
