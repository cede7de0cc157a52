#include "content/PopupFrame.h"

#include <string>
#include <utility>

#include "content/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/PopupAnimation.h"

namespace content::popup {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = kit::palette;

// The popup closes within the 0.2 s the stack leaves it before it is destroyed.
constexpr float kCloseSeconds = 0.18f;

// ---- the popup's animations: a panel that pops in and shrinks away, a backdrop that fades

AnimationClip Pose(float scale, float alpha) {
    AnimationClip clip;
    clip.Scale(0, {scale, scale, 1}).Alpha(0, alpha);
    return clip;
}

AnimationClip PanelOpen() {
    AnimationClip clip;
    clip.Scale(0, {0.4f, 0.4f, 1}).Scale(0.18f, {1.08f, 1.08f, 1}).Scale(0.3f, {1, 1, 1});
    clip.Alpha(0, 0).Alpha(0.12f, 1);
    return clip;
}

AnimationClip PanelClose() {
    AnimationClip clip;
    clip.Scale(0, {1, 1, 1}).Scale(kCloseSeconds, {0.6f, 0.6f, 1});
    clip.Alpha(0, 1).Alpha(kCloseSeconds, 0);
    return clip;
}

AnimationClip Fade(float from, float to, float seconds) {
    AnimationClip clip;
    clip.Alpha(0, from).Alpha(seconds, to);
    return clip;
}

// Hidden until the trigger `in`, then in, shown, and out again on the trigger `out`; on real
// time, since the screens open over a stopped race.
engine::AnimatorStateMachine* AddPopupStates(GameObject* object, const std::string& in,
                                             AnimationClip inClip, const std::string& out,
                                             AnimationClip outClip, AnimationClip hidden) {
    auto* machine = object->AddComponent<engine::AnimatorStateMachine>();
    machine->useUnscaledTime = true;
    machine->AddState("Hidden", std::move(hidden));
    machine->AddState(in, std::move(inClip));
    machine->AddState("Shown", Pose(1, 1));
    machine->AddState(out, std::move(outClip));
    machine->defaultState = "Hidden";
    machine->AddTransition("", in, in);
    machine->AddTransition("", out, out);
    machine->AddExitTransition(in, "Shown");
    return machine;
}

// A dark backdrop that takes every touch behind the popup; its group carries the fades, so
// the shade keeps its own depth.
GameObject* BuildBlackLay(GameObject& root) {
    GameObject* lay = root.engine().CreateObject("BlackLay", &root);
    kit::Stretch(lay);
    lay->AddComponent<engine::CanvasGroup>();
    kit::MakeBackdrop(lay);
    AddPopupStates(lay, "FadeIn", Fade(0, 1, 0.2f), "FadeOut", Fade(1, 0, kCloseSeconds),
                   Pose(1, 0));
    return lay;
}

// The panel: a gold rim round the display's dark blue, with a faint sheen along the top.
GameObject* BuildPanel(GameObject& root, Vec2 size) {
    GameObject* panel =
        kit::MakePanel(&root, "Panel", {0.5f, 0.5f}, {0, 0}, size, palette::kPanelEdge, 36)
            ->gameObject();
    kit::MakePanel(panel, "Face", {0.5f, 0.5f}, {0, 0}, size - Vec2{12, 12},
                   palette::kPanel.WithAlpha(1), 31)
        ->raycastTarget = false;
    kit::MakePanel(panel, "Sheen", {0.5f, 1}, {0, -34}, {size.x - 48, 40}, Color{1, 1, 1, 0.06f},
                   20)
        ->raycastTarget = false;
    panel->AddComponent<engine::CanvasGroup>();
    AddPopupStates(panel, "Open", PanelOpen(), "Close", PanelClose(), Pose(0.4f, 0));
    return panel;
}

}  // namespace

GameObject* BuildPopup(GameObject& root, Vec2 panelSize) {
    kit::Stretch(&root);
    GameObject* lay = BuildBlackLay(root);
    GameObject* panel = BuildPanel(root, panelSize);
    auto* popup = root.AddComponent<PopupAnimation>();
    popup->BlackLayImage = lay;
    popup->WindowContent = panel;
    return panel;
}

}  // namespace content::popup
