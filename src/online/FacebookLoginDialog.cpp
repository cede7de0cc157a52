/*
 * Builds a modal login panel in code and reports the player's choice once through a callback. Open
 * creates a root object with its own canvas, stores the callback and has Build add the veil, the
 * panel and two buttons. Each button calls Decide, which takes the callback out, destroys the root
 * and then calls it.
 */
#include "online/FacebookLoginDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Panels.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kFacebookBlue = Color::Rgb(24, 119, 242);
constexpr Color kPaper = Color::Rgb(255, 255, 255);
constexpr Color kInk = Color::Rgb(28, 30, 33);
constexpr Color kSoftInk = Color::Rgb(96, 103, 112);
constexpr Color kCancelGrey = Color::Rgb(228, 230, 235);

constexpr Vec2 kCentre{0.5f, 0.5f};

// Position is the offset of the shape's centre from its parent's centre, so the numbers in Build
// are distances from the middle of the panel.
engine::Image* Rounded(GameObject* parent, const char* name, Vec2 position, Vec2 size, Color color,
                       float radius) {
    return kit::MakePanel(parent, name, kCentre, position, size, color, radius);
}

engine::Text* Label(GameObject* parent, const char* name, const std::string& text, int size,
                    Vec2 position, Vec2 box, Color color, bool bold) {
    return kit::MakeText(parent, name, text, size, kCentre, position, box,
                         engine::TextAnchor::MiddleCenter, color, bold);
}

}  // namespace

// The callback is stored before Build adds the buttons that lead to it. The root is kept across
// scene loads, so it goes away through Decide and not with the scene.
FacebookLoginDialog* FacebookLoginDialog::Open(engine::Engine& engine, const std::string& name,
                                               std::function<void(bool)> decide) {
    GameObject* root = engine.CreateObject("FacebookLoginDialog");
    kit::AddCanvas(*root, kSortingOrder);
    engine.DontDestroyOnLoad(root);
    auto* dialog = root->AddComponent<FacebookLoginDialog>();
    dialog->decide_ = std::move(decide);
    dialog->Build(name);
    return dialog;
}

void FacebookLoginDialog::Build(const std::string& name) {
    // A dark veil takes every touch meant for the game behind the dialog.
    kit::MakeBackdrop(gameObject(), Color::Rgb(0, 0, 0, 165));

    GameObject* panel =
        Rounded(gameObject(), "Panel", {0, 0}, {600, 420}, kPaper, 20)->gameObject();
    // The panel is 420 high, so its top edge is at 210; a header 80 high centred at 170 spans 130
    // to 210 and meets that edge.
    engine::Image* header = Rounded(panel, "Header", {0, 170}, {600, 80}, kFacebookBlue, 20);
    // The header is only decoration and must not catch touches.
    header->raycastTarget = false;
    Label(header->gameObject(), "Brand", "facebook", 40, {0, 0}, {560, 70}, kPaper, true);
    Label(panel, "Message", "Hill Dash would like your public profile.", 24, {0, 80}, {560, 40},
          kInk, false);
    Label(panel, "Fine", "Simulated Facebook login", 18, {0, 35}, {540, 30}, kSoftInk, false);
    // Buttons are 78 high, so centres at -45 and -145 leave a gap of 22 between them.
    GameObject* proceed =
        MakeButton(panel, "BtnFacebookContinue", "Continue as " + name, -45, true);
    MakeButton(panel, "BtnFacebookCancel", "Cancel", -145, false);
    engine::FocusScope::Add(gameObject(), {proceed->GetComponent<engine::Button>()});
}

// The primary flag picks the colours and is also the answer the button gives: true for continue,
// false for cancel.
GameObject* FacebookLoginDialog::MakeButton(GameObject* parent, const char* objectName,
                                            const std::string& caption, float y, bool primary) {
    engine::Image* face =
        Rounded(parent, objectName, {0, y}, {520, 78}, primary ? kFacebookBlue : kCancelGrey, 14);
    GameObject* object = face->gameObject();
    Label(object, "Caption", caption, 28, {0, 0}, {500, 70}, primary ? kPaper : kInk, true);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddListener(this, [this, primary] { Decide(primary); });
    return object;
}

void FacebookLoginDialog::Decide(bool proceed) {
    // An empty callback means the answer was already given, so a second press does nothing.
    if (!decide_) return;
    // Moved to a local so the call below does not depend on the component, whose object is being
    // destroyed. The member is then cleared explicitly, because a moved-from std::function need
    // not be empty.
    auto decide = std::move(decide_);
    decide_ = nullptr;
    engine().Destroy(gameObject());
    decide(proceed);
}
