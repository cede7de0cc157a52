/*
 * Builds a modal dialog from engine interface objects and reports the player's choice through a
 * callback. Open creates the root with its canvas and scaler, stores the callback and then has
 * Build add the veil, panel, labels and buttons. Both buttons lead to Decide, which uses up the
 * callback, destroys the root and reports last. The stored callback doubles as the mark that the
 * dialog is still unanswered.
 */
#include "online/FacebookLoginDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kFacebookBlue = Color::Rgb(24, 119, 242);
constexpr Color kPaper = Color::Rgb(255, 255, 255);
constexpr Color kInk = Color::Rgb(28, 30, 33);
constexpr Color kSoftInk = Color::Rgb(96, 103, 112);
constexpr Color kCancelGrey = Color::Rgb(228, 230, 235);

GameObject* MakeRect(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* object = parent->engine().CreateObject(name, parent);
    auto* rect = engine::RectTransform::Of(object);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* Rounded(GameObject* object, Color color, float radius) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::UiSprites::RoundedRect(object->engine(), radius);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    return image;
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, int size,
                    Vec2 position, Vec2 box, Color color, bool bold) {
    auto* label = MakeRect(parent, name, position, box)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    label->color = color;
    // A caption must not take touches itself, or it would catch the press meant for the button
    // face beneath it.
    label->raycastTarget = false;
    return label;
}

}  // namespace

FacebookLoginDialog* FacebookLoginDialog::Open(engine::Engine& engine, const std::string& name,
                                               std::function<void(bool)> decide) {
    GameObject* root = engine.CreateObject("FacebookLoginDialog");
    engine::RectTransform::Of(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // The positions and sizes in Build are written for this 1280 by 720 layout.
    scaler->referenceResolution = {1280, 720};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    engine.DontDestroyOnLoad(root);
    auto* dialog = root->AddComponent<FacebookLoginDialog>();
    dialog->decide_ = std::move(decide);
    dialog->Build(name);
    return dialog;
}

void FacebookLoginDialog::Build(const std::string& name) {
    // A dark veil takes every touch meant for the game behind the dialog.
    GameObject* veil = engine().CreateObject("Veil", gameObject());
    engine::RectTransform::Of(veil)->Stretch();
    // Alpha 165 of 255 is about 65 percent, so the game stays dimly visible.
    veil->AddComponent<engine::Image>()->color = Color::Rgb(0, 0, 0, 165);

    GameObject* panel = MakeRect(gameObject(), "Panel", {0, 0}, {600, 420});
    Rounded(panel, kPaper, 20);
    // Offsets count from the panel's middle with y up: 170 plus half of 80 is 210, half the
    // panel's height, so the header meets the top edge.
    GameObject* header = MakeRect(panel, "Header", {0, 170}, {600, 80});
    Rounded(header, kFacebookBlue, 20)->raycastTarget = false;
    Label(header, "Brand", "facebook", 40, {0, 0}, {560, 70}, kPaper, true);
    Label(panel, "Message", "Hill Dash would like your public profile.", 24, {0, 80}, {560, 40},
          kInk, false);
    Label(panel, "Fine", "Simulated Facebook login", 18, {0, 35}, {540, 30}, kSoftInk, false);
    GameObject* proceed =
        MakeButton(panel, "BtnFacebookContinue", "Continue as " + name, -45, true);
    MakeButton(panel, "BtnFacebookCancel", "Cancel", -145, false);
    engine::FocusScope::Add(gameObject(), {proceed->GetComponent<engine::Button>()});
}

GameObject* FacebookLoginDialog::MakeButton(GameObject* parent, const char* objectName,
                                            const std::string& caption, float y, bool primary) {
    GameObject* object = MakeRect(parent, objectName, {0, y}, {520, 78});
    engine::Image* face = Rounded(object, primary ? kFacebookBlue : kCancelGrey, 14);
    Label(object, "Caption", caption, 28, {0, 0}, {500, 70}, primary ? kPaper : kInk, true);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // Passing this as the owner makes the event skip the listener once the dialog is destroyed;
    // the lambda holds a bare pointer and would otherwise outlive it.
    button->onClick.AddListener(this, [this, primary] { Decide(primary); });
    return object;
}

void FacebookLoginDialog::Decide(bool proceed) {
    // An empty callback means the answer was already given, so a second press does nothing.
    if (!decide_) return;
    // The callback moves to a local because the member goes away with the dialog. The member is
    // then cleared explicitly, since a moved-from std::function is not guaranteed to be empty.
    auto decide = std::move(decide_);
    decide_ = nullptr;
    engine().Destroy(gameObject());
    // This runs last and touches only locals, so the callback may freely open another dialog or
    // change scenes.
    decide(proceed);
}
