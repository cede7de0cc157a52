/*
 * Runs the rating screen from opening to closing. OpenRateDialog shows the dialog, fades its
 * background in and starts with one star. The button handlers go through Press, which asks the
 * input lock, runs the immediate part and holds the rest back until the button has bobbled.
 * SelectStar stores rateValue at the press; afterwards it opens the feedback form for 1 to 4 or
 * the store dialog for 5, and the form and its mail read rateValue again. Mails leave through
 * HelpServiceHost, pages through OpenOrShowAddress, and CloseRateDialog takes the screen off the
 * window stack.
 */
#include "engagement/OrvRatingService.h"

#include <algorithm>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "engagement/EngagementSettings.h"
#include "engagement/HelpServiceHost.h"
#include "engagement/RateSystem.h"
#include "engagement/RateTexts.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/device.h"
#include "platform/log.h"
#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/dialogs/OpenOrShowAddress.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"

namespace {

using rate_texts::Localized;
using rate_texts::Show;

constexpr float kBackgroundAlpha = 0.86f;
// Added once per rendered frame, so the fade takes ten frames, about a sixth of a second at 60
// frames per second.
constexpr float kFadeStep = 0.09f;

// A field that is missing or already destroyed reads as empty text, so a mail can still be
// composed without it.
std::string TextOf(const engine::Weak<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

void Clear(const engine::Weak<engine::InputField>& field) {
    if (field) field->SetText("");
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again and the loop ends. The searched text must not be empty, because an
// empty one matches at every position.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The star number completes both text keys: 3 looks up "rate_text_feeling_on_star3" and
// "rate_feedback_descript_on_star3".
DevReactionWord ReactionFor(int star) {
    const std::string n = std::to_string(star);
    return {Localized("rate_text_feeling_on_star" + n),
            Localized("rate_feedback_descript_on_star" + n)};
}

}  // namespace

// ---------------------------------------------------------------- opening

void OrvRatingService::OnEnable() {
    // The reactions are looked up here and kept, so a change of language reaches the feedback form
    // the next time this component is enabled. Five stars need no reaction, as they lead to the
    // store dialog.
    reaction1 = ReactionFor(1);
    reaction2 = ReactionFor(2);
    reaction3 = ReactionFor(3);
    reaction4 = ReactionFor(4);
    txtFealingReaction = textFeelingReaction.get();
    txtAskToImprove = textAskToImprove.get();
    Show(rateDirect, false);
    Show(rateStar, true);
    Show(khTextFeelingReaction, false);
    Show(khTextAskToImprove, false);
    Show(textFeelingReaction, true);
    Show(textAskToImprove, true);
}

void OrvRatingService::OpenRateDialog() {
    if (AdAdapter* ads = OrvGameSystem::Instance()->_tapdaqMediatorService)
        ads->ShowBannter(false, BannerPosition::bottom);
    // The screen's grandparent may be switched off, which would keep this object hidden even when
    // active itself. Either level may be missing.
    if (engine::GameObject* parent = gameObject()->parent()) {
        if (engine::GameObject* grandparent = parent->parent()) grandparent->SetActive(true);
    }
    gameObject()->SetActive(true);
    Show(rateDialog, true);
    FadeOut();
    DisableAllStars();
    // Matches the single star lit below, so the value and the picture agree before the player has
    // pressed anything.
    rateValue = 1;
    if (!starRates.empty() && starRates.front()) starRates.front()->ApplyEnable(starEnabled);
}

void OrvRatingService::FadeOut() {
    if (!rateDialog) return;
    engine::GameObject* dialog = rateDialog.get();
    engine::Weak<engine::GameObject> content;
    // The first child holds what lies on the background; it stays hidden until the fade has
    // finished. A dialog without children just fades.
    if (dialog->childCount() > 0) content = dialog->GetChild(0);
    Show(content, false);
    // Reopening during a fade would otherwise leave two routines setting the same background's
    // alpha.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeBackground(dialog->GetComponent<engine::Image>(), content));
}

// One step a rendered frame: 0.09, 0.18, ... 0.81, 0.90, then exactly 0.86 and the content.
engine::Routine OrvRatingService::FadeBackground(engine::Weak<engine::Image> background,
                                                 engine::Weak<engine::GameObject> content) {
    if (background) background->SetEnabled(true);
    float alpha = 0;
    while (alpha < kBackgroundAlpha) {
        alpha += kFadeStep;
        // The weak handle is tested again on each pass, because the image can be destroyed while
        // the routine waits for the next frame.
        if (background) background->SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    if (background) background->SetAlpha(kBackgroundAlpha);
    Show(content, true);
}

void OrvRatingService::CloseRateDialog() {
    StackManager* stack = StackManager::Instance();
    engine::GameObject* top = stack->PeekWindow();
    // Climbs to the topmost parent, as that is the object to compare with the stack's window and
    // to destroy.
    engine::GameObject* screen = gameObject();
    while (screen->parent()) screen = screen->parent();
    // The rating screen is the top of the stack whenever its buttons can be pressed; should
    // anything lie above it, the screen still goes and the stack drops it when it is gone.
    if (top == screen) {
        engine().Destroy(top);
        stack->PopWindow();
        return;
    }
    platform::Log::Debug(
        "OrvRatingService: the rating screen is not on top of the stack; closing it anyway");
    engine().Destroy(screen);
}

// ---------------------------------------------------------------- stars

void OrvRatingService::DisableAllStars() {
    for (auto& star : starRates)
        if (star) star->ApplyDisable(starDisabled);
}

void OrvRatingService::LightStars(int count) {
    // The clamp keeps the index inside starRates: with five stars a count of 7 lights five, and a
    // negative count lights none.
    const int lit = std::clamp(count, 0, static_cast<int>(starRates.size()));
    for (int i = 0; i < lit; ++i)
        if (starRates[static_cast<size_t>(i)])
            starRates[static_cast<size_t>(i)]->ApplyEnable(starEnabled);
}

void OrvRatingService::SelectStar(engine::GameObject* button) {
    OrvStarRate* star = button ? button->GetComponent<OrvStarRate>() : nullptr;
    if (!star) {
        platform::Log::Debug("OrvRatingService: the pressed button is not a star");
        return;
    }
    // The star is lit at the press and the next dialog opens after the bobble. Press takes the
    // later action first and the immediate one second.
    Press(
        button,
        [this] {
            // rateValue is read when the bobble ends, not at the press.
            if (rateValue < 5) {
                OpenFeedBackDialog();
            } else {
                OpenStoreRateDialog();
            }
        },
        [this, star] {
            // LightStars only switches stars on, so going from five stars to two needs all of them
            // off first.
            DisableAllStars();
            rateValue = star->starIndex;
            LightStars(star->starIndex);
        });
}

// ---------------------------------------------------------------- sub-dialogs

void OrvRatingService::OpenFeedBackDialog() {
    Show(feedBackDialog, true);
    Clear(inputFieldRateFeedBack);
    const DevReactionWord* reactions[] = {&reaction1, &reaction2, &reaction3, &reaction4};
    // Guards the index below: 1 to 4 map to entries 0 to 3. For another value the form is open and
    // emptied but keeps its previous texts.
    if (rateValue < 1 || rateValue > 4) return;
    const DevReactionWord& reaction = *reactions[rateValue - 1];
    if (txtFealingReaction) txtFealingReaction->text = reaction.reactionFeeling;
    if (txtAskToImprove) txtAskToImprove->text = reaction.askToImprove;
}

void OrvRatingService::CloseFeedBackDialog() {
    Show(feedBackDialog, false);
}

void OrvRatingService::OpenStoreRateDialog() {
    Show(storeRateDialog, true);
}

void OrvRatingService::CloseStoreRateDialog() {
    Show(storeRateDialog, false);
}

void OrvRatingService::CloseSendFeedBackDialog() {
    // This field is emptied on closing, so a cancelled text is gone too; the rating form's field
    // is emptied on opening instead.
    Clear(inputFieldMailFeedBack);
    Show(sendFeedBackDialog, false);
}

// ---------------------------------------------------------------- buttons

bool OrvRatingService::Press(engine::GameObject* button, Action after, Action now) {
    // A refused press does nothing at all: no sound, no immediate action, no bobble and no later
    // action.
    if (!InputManager::Instance()->canInput(input_locks::kTap, true)) return false;
    AudioManager::Instance()->PlayButtonClickSound();
    if (now) now();
    // The bobble calls back 0.35 s later from the locator; the screen may be gone by then.
    engine::Weak<OrvRatingService> self(this);
    // The later actions capture a plain this, so they may run only behind the check of the weak
    // handle. An action that does not use the screen is dropped as well once the screen is gone.
    OrvAnimationButtonExtension::AnimationBobblePlay(button, [self, after = std::move(after)] {
        if (self) after();
    });
    return true;
}

void OrvRatingService::SendRating(engine::GameObject* button) {
    // What the mail says is what the form showed at the press.
    const std::string subject =
        Localized("rate_feedback_on_game") + " (" + std::to_string(rateValue) + "/5)";
    const std::string body = std::string("\n").append(TextOf(inputFieldRateFeedBack));
    Press(button, [this, subject, body] {
        CloseFeedBackDialog();
        HelpServiceHost::Help().SendMail(subject, body);
    });
}

void OrvRatingService::CloseFeedBackButton(engine::GameObject* button) {
    Press(button, [this] { CloseFeedBackDialog(); });
}

void OrvRatingService::GotoRateOnStore(engine::GameObject* button) {
    Press(button, [this] {
        // Checked after the bobble. Without a connection the store dialog stays open, so the
        // player can press again.
        if (!platform::Device::IsInternetReachable()) {
            ShowNoInternet();
            return;
        }
        RateSystem::is_rate_ready(true);
        OpenOrShowAddress(engagement_settings::RATE_URL, "txt-no-browser",
                          engagement_settings::RATE_URL);
        CloseStoreRateDialog();
        // Comes last because it destroys the screen this handler belongs to.
        CloseRateDialog();
    });
}

void OrvRatingService::CloseStoreRateButton(engine::GameObject* button) {
    Press(button, [this] { CloseStoreRateDialog(); });
}

void OrvRatingService::OpenSendFeedBackButton(engine::GameObject* button) {
    Press(button, [this] { Show(sendFeedBackDialog, true); });
}

void OrvRatingService::SendDirectFeedback(engine::GameObject* button) {
    // The text is copied at the press, so neither later typing nor the clearing in
    // CloseSendFeedBackDialog changes the mail.
    const std::string body = std::string("\n").append(TextOf(inputFieldMailFeedBack));
    Press(button, [this, body] {
        // This overload passes no subject, so the mail keeps the one it already has.
        HelpServiceHost::Help().SendMail(body);
        CloseSendFeedBackDialog();
    });
}

void OrvRatingService::CloseSendFeedBackButton(engine::GameObject* button) {
    Press(button, [this] { CloseSendFeedBackDialog(); });
}

void OrvRatingService::ShareToEmail(engine::GameObject* button) {
    const std::string subject = Localized("rate_sharemail_subject");
    // Each "[link]" in the translated text becomes the store address, so a translation can place
    // it anywhere or repeat it.
    const std::string body =
        ReplaceAll(Localized("rate_shareemail_body"), "[link]", engagement_settings::RATE_URL);
    Press(button,
          [subject, body] { HelpServiceHost::Help().SendMailNewContent("", subject, body); });
}

void OrvRatingService::GotoLikePage(engine::GameObject* button) {
    Press(button, [this] { OpenAddress(engagement_settings::SOCIAL_PAGE_URL); });
}

void OrvRatingService::CloseRateButton(engine::GameObject* button) {
    Press(button, [this] {
        // When the closing state is entered, nothing more happens here; a missing animator or a
        // refused state falls through to closing at once.
        if (anim && anim->Enter(OUT_STATE)) return;
        // Without its closing animation the screen would never go.
        CloseRateDialog();
    });
}

void OrvRatingService::OpenAddress(const std::string& address) {
    if (platform::Device::IsInternetReachable()) {
        // The address is passed twice: once to open and once as the text to show when there is no
        // browser.
        OpenOrShowAddress(address, "txt-no-browser", address);
    } else {
        ShowNoInternet();
    }
}

// The locator's no-internet dialog: the message and one closing button.
void OrvRatingService::ShowNoInternet() {
    platform::Device::ShowDialog(Localized("txt-no-internet"), Localized("txt-ok"));
}
