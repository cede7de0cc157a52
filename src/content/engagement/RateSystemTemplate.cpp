/*
 * Builds the rating screen as a tree of objects: a canvas, one object with OrvRatingService, and
 * under it the main dialog and three sub-dialogs. The builders write dialogs, labels and input
 * fields into the service and its text components and bind buttons to the service's handlers, so
 * the service must exist before they run. The main dialog has to come first, since the
 * send-feedback dialog puts its title into that dialog's OrvRateDialog, and the root's focus scope
 * needs the stars made there. Closing runs the other way: the animator's last state calls back
 * into the service.
 */
#include "content/engagement/RateSystemTemplate.h"

#include <string>

#include "content/engagement/RateArt.h"
#include "engagement/OrvFeedDialog.h"
#include "engagement/OrvRateDialog.h"
#include "engagement/OrvRatingService.h"
#include "engagement/OrvStarRate.h"
#include "engagement/OrvStoreRateDialog.h"
#include "engagement/RateSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/Buttons.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace palette = kit::palette;

// Over the screens' canvas, so the rating screen covers the home screen and its buttons.
constexpr int kSortingOrder = 30;
// Fully clear at the start, so what lies beneath shows until the alpha is raised; the sub-dialogs'
// shade has its darkness from the outset, 110 of 255 or about 43 percent.
constexpr Color kShade = Color::Rgb(4, 6, 16, 0);
constexpr Color kSubShade = Color::Rgb(4, 6, 16, 110);
constexpr Color kRibbon = Color::Rgb(40, 104, 200);
constexpr Color kFieldFace = Color::Rgb(242, 245, 252);
constexpr Color kFieldText = Color::Rgb(24, 32, 56);
constexpr Color kFieldHint = Color::Rgb(120, 130, 156);
// The fade and the shrinking both end at this time, so neither is cut off when the closing clip
// runs out.
constexpr float kCloseSeconds = 0.25f;

// Opens the rating dialog when the screen is first shown.
class RateScreenOpener : public engine::Component {
  public:
    engine::Weak<OrvRatingService> service;
    // BuildRateSystem fills in service after the component has been added, so the opening has to
    // wait for Start. With the service gone, nothing is opened.
    void Start() override {
        if (service) service->OpenRateDialog();
    }
};

// A button whose caption a component (or a tag) fills in, in fontSize (0: the kit's size);
// returns the caption.
engine::Text* CaptionedButton(GameObject* parent, const std::string& name, Vec2 anchor,
                              Vec2 position, Vec2 size, Color color, OrvRatingService* service,
                              void (OrvRatingService::*handler)(GameObject*), int fontSize = 0) {
    engine::Button* button = kit::MakeButton(parent, name, " ", anchor, position, size, color);
    kit::Bind(button, service, handler);
    engine::Text* caption = nullptr;
    // Looks at the button's direct children only. The result is null if none of them is called
    // "Caption" and has a Text; callers that go on to use the caption's parent rely on the kit
    // giving it that name.
    for (GameObject* child : button->gameObject()->children()) {
        auto* text = child->GetComponent<engine::Text>();
        if (!text) continue;
        if (fontSize > 0) text->fontSize = fontSize;  // the caption and its shadow alike
        if (child->name == "Caption") caption = text;
    }
    return caption;
}

// A sub-dialog: a light shade that takes the touches meant for the dialog beneath, and its
// panel; hidden until the flow shows it. Returns the panel.
GameObject* SubDialog(GameObject* parent, const std::string& name, Vec2 size,
                      engine::Weak<GameObject>& field) {
    GameObject* dialog = kit::MakeStretched(parent, name);
    dialog->AddComponent<engine::Image>()->color = kSubShade;
    // The service's own field is passed in by reference, so the dialog is known to the service as
    // soon as it is made.
    field = dialog;
    GameObject* panel = kit::MakeRimmedPanel(dialog, "Panel", size)->gameObject();
    // Its own focus scope: when it closes, the focus goes back to what opened it.
    engine::FocusScope::Add(dialog, {});
    // The callers go on filling the panel after this; what they add stays unseen with the dialog
    // until it is switched on.
    dialog->SetActive(false);
    return panel;
}

// A centred label measured from the middle of the parent's top edge, so a lower line has a more
// negative y. The position is the label's centre: at y -62 and 64 high it covers 30 to 94 below
// the edge. The text starts empty and is filled by a component or a localization tag.
engine::Text* Line(GameObject* parent, const std::string& name, int fontSize, Vec2 position,
                   Vec2 size, Color color = palette::kText, bool bold = true) {
    return kit::MakeLabel(parent, name, "", fontSize, {0.5f, 1}, position, size,
                          TextAnchor::MiddleCenter, color, bold);
}

// The second of two labels for one place: callers give it the position and size of the visible
// one, so the two must not be shown together or their texts overlap.
engine::Text* HiddenLine(GameObject* parent, const std::string& name, int fontSize, Vec2 position,
                         Vec2 size) {
    engine::Text* label = Line(parent, name, fontSize, position, size);
    label->gameObject()->SetActive(false);
    return label;
}

// A pale box the player writes in, several lines high; returns the field and its hint.
engine::InputField* TextField(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                              engine::Text*& hint) {
    GameObject* object = kit::MakeRect(parent, name, {0.5f, 0.5f}, position, size);
    auto* face = kit::RoundedFill(object->AddComponent<engine::Image>(), 14);
    face->color = kFieldFace;
    // Leaves a margin of 16 at the sides and 12 above and below: a 600 by 160 box gives its text
    // 568 by 136.
    const Vec2 inner = size - Vec2{32, 24};
    // The hint and the written text share one rectangle, size and alignment, so the first typed
    // letter appears where the hint began.
    auto makeText = [&](const std::string& childName, Color color) {
        auto* text = kit::MakeRect(object, childName, {0.5f, 0.5f}, {0, 0}, inner)
                         ->AddComponent<engine::Text>();
        text->fontSize = 26;
        text->alignment = TextAnchor::UpperLeft;
        text->color = color;
        // Otherwise the text would take the touches meant for the field's face behind it.
        text->raycastTarget = false;
        return text;
    };
    hint = makeText("Placeholder", kFieldHint);
    auto* field = object->AddComponent<engine::InputField>();
    field->textComponent = makeText("Text", kFieldText);
    field->placeholder = hint;
    field->targetGraphic = face;
    // The return key starts a new line here instead of ending the input.
    field->lineType = engine::InputField::LineType::MultiLineNewline;
    field->characterLimit = 1000;
    return field;
}

// ---- the main dialog: title, stars, and the ways to share and to write to the studio

void BuildStars(GameObject* view, OrvRatingService* service) {
    engine::Engine& engine = view->engine();
    for (int i = 1; i <= 5; ++i) {
        // Star 3 sits in the middle and the others 124 apart, at x -248, -124, 0, 124 and 248;
        // being 108 wide, they have gaps of 16 between them.
        GameObject* star = kit::MakeRect(view, "Star" + std::to_string(i), {0.5f, 0.5f},
                                         {static_cast<float>(i - 3) * 124, -36}, {108, 108});
        auto* picture = star->AddComponent<engine::Image>();
        picture->sprite = rate_art::StarEmpty(engine);
        auto* button = star->AddComponent<engine::Button>();
        button->targetGraphic = picture;
        auto* rate = star->AddComponent<OrvStarRate>();
        // The index counts from 1 while starRates counts from 0, so star 3 is starRates[2], the
        // entry BuildRateSystem picks for the first focus.
        rate->starIndex = i;
        rate->image = picture;
        // Filled in ascending order; code that finds a star by its place in the list depends on
        // it.
        service->starRates.emplace_back(rate);
        kit::Bind(button, service, &OrvRatingService::SelectStar);
    }
}

void BuildRateDialog(GameObject* root, OrvRatingService* service) {
    GameObject* dialog = kit::MakeStretched(root, "RateDialog");
    dialog->AddComponent<engine::Image>()->color = kShade;  // the dimmed background, faded in
    service->rateDialog = dialog;
    auto* texts = dialog->AddComponent<OrvRateDialog>();

    // The names "RateDialog" and "Content" form the path by which the closing clip finds this
    // panel: rename one and the path in AddClosingAnimation must follow.
    GameObject* content = kit::MakeRimmedPanel(dialog, "Content", {800, 560})
                              ->gameObject();  // the dialog's first child
    GameObject* ribbon =
        kit::MakePanel(content, "TitleBar", {0.5f, 1}, {0, -62}, {620, 80}, kRibbon, 40)
            ->gameObject();
    ribbon->GetComponent<engine::Image>()->raycastTarget = false;
    texts->textTitle = kit::MakeLabel(ribbon, "lblTitle", "", 30, {0.5f, 0.5f}, {0, 2}, {600, 72});
    kit::Bind(kit::MakeCloseButton(content, "BtnCloseRate", {1, 1}, {-46, -46}, 66), service,
              &OrvRatingService::CloseRateButton);

    GameObject* stars = kit::MakeRect(content, "RateStar", {0.5f, 0.5f}, {0, 44}, {720, 220});
    service->rateStar = stars;
    texts->textRateApp = Line(stars, "lblRateApp", 32, {0, -30}, {700, 50});
    BuildStars(stars, service);

    // Has the same place and size as RateStar, so the two are alternatives for one spot. Neither
    // is switched off here; the service holds both.
    GameObject* direct = kit::MakeRect(content, "RateDirect", {0.5f, 0.5f}, {0, 44}, {720, 220});
    service->rateDirect = direct;
    service->txtTitleRateIOS =
        kit::Localize(Line(direct, "lblRateDirect", 32, {0, -30}, {700, 50}), "rate_the_app");
    service->txtIosBtRate = kit::Localize(
        Line(direct, "lblRateDirectButton", 30, {0, -140}, {300, 50}), "rate_button_rate");

    // The line lies 150 above the panel's bottom. The buttons below are 80 high and centred at 84,
    // so they end at 124 and leave 26 free under it.
    kit::MakePanel(content, "Divider", {0.5f, 0}, {0, 150}, {700, 4}, Color{1, 1, 1, 0.15f}, 2)
        ->raycastTarget = false;
    // Three buttons of 232 set 248 apart leave gaps of 16 and take 728 of the panel's 800.
    const Vec2 size{232, 80};
    constexpr int kCaptionSize = 26;
    // This caption and the feedback one are handed to OrvRateDialog to fill; the middle button has
    // no field there and gets its text from a tag.
    texts->textSpreadWord =
        CaptionedButton(content, "BtnShareMail", {0.5f, 0}, {-248, 84}, size, palette::kBlue,
                        service, &OrvRatingService::ShareToEmail, kCaptionSize);
    kit::Localize(CaptionedButton(content, "BtnLikePage", {0.5f, 0}, {0, 84}, size, palette::kBlue,
                                  service, &OrvRatingService::GotoLikePage, kCaptionSize),
                  "rate_like_page");
    texts->textSendFeedback =
        CaptionedButton(content, "BtnOpenFeedback", {0.5f, 0}, {248, 84}, size, palette::kGreen,
                        service, &OrvRatingService::OpenSendFeedBackButton, kCaptionSize);
}

// ---- the sub-dialogs

void BuildFeedBackDialog(GameObject* root, OrvRatingService* service) {
    GameObject* panel = SubDialog(root, "FeedBackDialog", {680, 520}, service->feedBackDialog);
    // SubDialog returns the panel, so its parent is the dialog itself: the component sits on the
    // object that is shown and hidden.
    auto* texts = panel->parent()->AddComponent<OrvFeedDialog>();
    service->textFeelingReaction =
        Line(panel, "lblFeeling", 38, {0, -62}, {620, 64}, palette::kGold);
    service->khTextFeelingReaction = HiddenLine(panel, "khFeeling", 38, {0, -62}, {620, 64});
    service->textAskToImprove =
        Line(panel, "lblAskToImprove", 26, {0, -132}, {620, 76}, palette::kText, false);
    service->khTextAskToImprove = HiddenLine(panel, "khAskToImprove", 26, {0, -132}, {620, 76});
    engine::Text* hint = nullptr;
    service->inputFieldRateFeedBack =
        TextField(panel, "InputRateFeedback", {0, -16}, {600, 160}, hint);
    // The hint belongs to OrvFeedDialog as a text to fill, unlike the send-feedback dialog's,
    // which is localized by tag.
    texts->textYourFeedback = hint;
    const Vec2 size{250, 82};
    texts->textCancel =
        CaptionedButton(panel, "BtnCloseFeedback", {0.5f, 0}, {-145, 68}, size, palette::kRed,
                        service, &OrvRatingService::CloseFeedBackButton);
    // The caption's parent is the button, so the second caption is shown and moves with it. Line
    // measures from the top edge, and -41 is half of the button's 82, which puts the label in the
    // middle.
    texts->khTextCancel =
        HiddenLine(texts->textCancel->gameObject()->parent(), "khCaption", 34, {0, -41}, size);
    texts->textSend = CaptionedButton(panel, "BtnSendRating", {0.5f, 0}, {145, 68}, size,
                                      palette::kGreen, service, &OrvRatingService::SendRating);
    texts->khTextSend =
        HiddenLine(texts->textSend->gameObject()->parent(), "khCaption", 34, {0, -41}, size);
}

void BuildStoreRateDialog(GameObject* root, OrvRatingService* service) {
    GameObject* panel = SubDialog(root, "StoreRateDialog", {680, 500}, service->storeRateDialog);
    auto* texts = panel->parent()->AddComponent<OrvStoreRateDialog>();
    engine::Engine& engine = root->engine();
    // All three badges are handed over and the picture below is left without a sprite, so the
    // choice of store stays with OrvStoreRateDialog.
    texts->androidImageRate = rate_art::StoreBadge(engine);
    texts->iosImageRate = rate_art::AppStoreBadge(engine);
    texts->pageImageRate = rate_art::PageBadge(engine);
    texts->textTitle = Line(panel, "lblTitle", 36, {0, -62}, {620, 64}, palette::kGold);
    // From the panel's top, the title ends at 94, the badge covers 110 to 230 and the description
    // 247 to 337; a taller badge would run into one of them.
    GameObject* badge = kit::MakeRect(panel, "ImageRate", {0.5f, 1}, {0, -170}, {120, 120});
    auto* picture = badge->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    texts->imageRate = picture;
    texts->textDes = Line(panel, "lblDescription", 26, {0, -292}, {620, 90}, palette::kText, false);
    const Vec2 size{250, 82};
    texts->textCancel =
        CaptionedButton(panel, "BtnCloseStoreRate", {0.5f, 0}, {-145, 68}, size, palette::kRed,
                        service, &OrvRatingService::CloseStoreRateButton);
    texts->textRate = CaptionedButton(panel, "BtnRateStore", {0.5f, 0}, {145, 68}, size,
                                      palette::kGreen, service, &OrvRatingService::GotoRateOnStore);
}

// This dialog has no text component of its own: its title goes to the main dialog's OrvRateDialog,
// passed in as rateTexts, and its other texts come from tags.
void BuildSendFeedBackDialog(GameObject* root, OrvRatingService* service,
                             OrvRateDialog* rateTexts) {
    GameObject* panel =
        SubDialog(root, "SendFeedBackDialog", {680, 480}, service->sendFeedBackDialog);
    rateTexts->textEmail = Line(panel, "lblTitle", 36, {0, -62}, {620, 64}, palette::kGold);
    engine::Text* hint = nullptr;
    service->inputFieldMailFeedBack =
        TextField(panel, "InputMailFeedback", {0, 10}, {600, 190}, hint);
    kit::Localize(hint, "rate_your_feedback");
    const Vec2 size{250, 82};
    kit::Localize(
        CaptionedButton(panel, "BtnCloseSendFeedback", {0.5f, 0}, {-145, 68}, size, palette::kRed,
                        service, &OrvRatingService::CloseSendFeedBackButton),
        "rate_cancel");
    kit::Localize(CaptionedButton(panel, "BtnSendFeedback", {0.5f, 0}, {145, 68}, size,
                                  palette::kGreen, service, &OrvRatingService::SendDirectFeedback),
                  "rate_send");
}

// ---- the closing animation: the dialog shrinks a little as the screen fades, then goes

void AddClosingAnimation(GameObject* object, OrvRatingService* service) {
    // The group sits on the service's object, above the dialogs, so a single alpha fades them
    // together.
    object->AddComponent<engine::CanvasGroup>();
    auto* machine = object->AddComponent<engine::AnimatorStateMachine>();
    // The closing still plays while the game's time is slowed or stopped.
    machine->useUnscaledTime = true;
    // The state is named by the service's own constant, so the service and this machine cannot
    // disagree about which state to play.
    engine::AnimationClip out(OrvRatingService::OUT_STATE);
    out.Alpha(0, 1).Alpha(kCloseSeconds, 0);
    // The path is relative to the object that carries the machine. Only the panel shrinks, to 80
    // percent; the backdrop keeps its size, so no edge of the screen is laid bare.
    out.Scale(0, {1, 1, 1}, "RateDialog/Content")
        .Scale(kCloseSeconds, {0.8f, 0.8f, 1}, "RateDialog/Content");
    // An empty clip to rest in: as the default state it keeps the closing from playing when the
    // screen appears.
    machine->AddState("Idle", engine::AnimationClip("Idle"));
    machine->AddState(OrvRatingService::OUT_STATE, std::move(out));
    machine->AddState("Closed", engine::AnimationClip("Closed"));
    machine->defaultState = "Idle";
    // Leads on when the closing clip has ended, so CloseRateDialog is called after the fade and
    // not at its start.
    machine->AddExitTransition(OrvRatingService::OUT_STATE, "Closed");
    // A weak reference, so entering "Closed" does nothing once the service is gone.
    engine::Weak<OrvRatingService> owner(service);
    machine->onStateEnter = [owner](const std::string& state) {
        if (state == "Closed" && owner) owner->CloseRateDialog();
    };
    service->anim = machine;
}

void BuildRateSystem(GameObject& root) {
    kit::AddCanvas(root, kSortingOrder);

    GameObject* popup = kit::MakeStretched(&root, "RatePopup");
    GameObject* object = kit::MakeStretched(popup, "RatingService");
    auto* service = object->AddComponent<OrvRatingService>();
    // The same two pictures for the service to swap between; the stars are built with the empty
    // one, so they look unlit before the first choice.
    service->starEnabled = rate_art::StarFull(root.engine());
    service->starDisabled = rate_art::StarEmpty(root.engine());
    BuildRateDialog(object, service);
    BuildFeedBackDialog(object, service);
    BuildStoreRateDialog(object, service);
    // Reads the dialog back from the field that BuildRateDialog has just set, so these calls
    // cannot change places.
    BuildSendFeedBackDialog(object, service, service->rateDialog->GetComponent<OrvRateDialog>());
    AddClosingAnimation(object, service);
    object->AddComponent<RateScreenOpener>()->service = service;
    // Keys and controllers start on the middle star; a sub-dialog covers what lies beneath it.
    engine::FocusScope::Add(&root, {service->starRates[2]->GetComponent<engine::Button>()});
}

}  // namespace

// Only the builder is registered here; the tree is built when the template is instantiated, with a
// fresh service for each copy.
void RegisterEngagementTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("Prefabs/UIScreens/RateSystem", BuildRateSystem);
}

// The counter is an object of its own, not part of the rating screen, so it does not need the
// screen to be open.
void PlaceRateSystem(engine::Engine& engine) {
    engine.CreateObject("RateCounter")->AddComponent<RateSystem>();
}

}  // namespace content
