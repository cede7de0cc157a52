/*
 * Builds a popup under a root object: the backdrop, then the panel, then the PopupAnimation that
 * is handed both. Backdrop and panel each get a state machine of the same shape, with their own
 * clips and trigger names. The triggers are only declared here; nothing in this code fires them.
 * The title is a separate step on the panel that MakePopup returns.
 */
#include "screens/kit/Popup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorStateMachine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/animations/PopupAnimation.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace kit {

namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Vec2;

// The popup closes within the 0.2 s the stack leaves it before it is destroyed.
constexpr float kCloseSeconds = 0.18f;

// One key at time 0 makes a still clip, which serves the states that only hold a look: Hidden and
// Shown.
AnimationClip Pose(float scale, float alpha) {
    AnimationClip clip;
    clip.Scale(0, {scale, scale, 1}).Alpha(0, alpha);
    return clip;
}

// The panel overshoots: 0.4 to 1.08 of its size by 0.18 s, then back to 1 at 0.3 s. It is opaque
// from 0.12 s, so the overshoot is seen in full.
AnimationClip PanelOpen() {
    AnimationClip clip;
    clip.Scale(0, {0.4f, 0.4f, 1}).Scale(0.18f, {1.08f, 1.08f, 1}).Scale(0.3f, {1, 1, 1});
    clip.Alpha(0, 0).Alpha(0.12f, 1);
    return clip;
}

// Starts at the Shown pose so that closing does not jump. Size and opacity end together, so the
// panel is already invisible when it reaches 0.6.
AnimationClip PanelClose() {
    AnimationClip clip;
    clip.Scale(0, {1, 1, 1}).Scale(kCloseSeconds, {0.6f, 0.6f, 1});
    clip.Alpha(0, 1).Alpha(kCloseSeconds, 0);
    return clip;
}

// Leaves the scale alone, because a backdrop that shrank would uncover the edges of the screen.
AnimationClip Fade(float from, float to, float seconds) {
    AnimationClip clip;
    clip.Alpha(0, from).Alpha(seconds, to);
    return clip;
}

// Hidden until the trigger `in`, then in, shown, and out again on the trigger `out`.
void AddPopupStates(GameObject* object, const std::string& in, AnimationClip inClip,
                    const std::string& out, AnimationClip outClip, AnimationClip hidden) {
    auto* machine = object->AddComponent<engine::AnimatorStateMachine>();
    // On scaled time the clips would stand still while the time scale is 0, and the popup would
    // never leave Hidden.
    machine->useUnscaledTime = true;
    machine->AddState("Hidden", std::move(hidden));
    machine->AddState(in, std::move(inClip));
    machine->AddState("Shown", Pose(1, 1));
    machine->AddState(out, std::move(outClip));
    machine->defaultState = "Hidden";
    // One name serves as both the trigger and the state it leads to.
    machine->AddTransition("", in, in);
    machine->AddTransition("", out, out);
    // The opening passes to Shown without a trigger. The out state gets no such exit, so nothing
    // here brings the object back after it.
    machine->AddExitTransition(in, "Shown");
}

// A dark backdrop that takes every touch behind the popup; its group carries the fades, so
// the shade keeps its own depth.
GameObject* MakeBlackLay(GameObject& root) {
    GameObject* lay = MakeStretched(&root, "BlackLay");
    lay->AddComponent<engine::CanvasGroup>();
    MakeBackdrop(lay);
    AddPopupStates(lay, "FadeIn", Fade(0, 1, 0.2f), "FadeOut", Fade(1, 0, kCloseSeconds),
                   Pose(1, 0));
    return lay;
}

// The rimmed panel with a faint sheen along its top.
GameObject* MakePopupPanel(GameObject& root, Vec2 size) {
    GameObject* panel = MakeRimmedPanel(&root, "Panel", size)->gameObject();
    // The sheen is 48 units narrower than the panel, 24 on each side, which keeps it clear of the
    // rounded corners.
    MakePanel(panel, "Sheen", {0.5f, 1}, {0, -34}, {size.x - 48, 40}, engine::Color{1, 1, 1, 0.06f},
              20)
        ->raycastTarget = false;
    panel->AddComponent<engine::CanvasGroup>();
    // The hidden pose equals the first keys of PanelOpen, scale 0.4 and opacity 0, so the opening
    // starts without a jump.
    AddPopupStates(panel, "Open", PanelOpen(), "Close", PanelClose(), Pose(0.4f, 0));
    return panel;
}

}  // namespace

GameObject* MakePopup(GameObject& root, Vec2 panelSize) {
    Stretch(&root);
    // Made before the panel so that, as the earlier sibling, it is drawn behind it.
    GameObject* lay = MakeBlackLay(root);
    GameObject* panel = MakePopupPanel(root, panelSize);
    auto* popup = root.AddComponent<PopupAnimation>();
    popup->BlackLayImage = lay;
    popup->WindowContent = panel;
    return panel;
}

void MakePopupTitle(GameObject* panel, const std::string& tag, engine::Color ribbon, float width) {
    // A radius of 39, half the height of 78, gives the ribbon fully round ends.
    engine::Image* bar = MakePanel(panel, "TitleBar", {0.5f, 1}, {0, -58}, {width, 78}, ribbon, 39);
    bar->raycastTarget = false;
    Localize(MakeOutlinedLabel(bar->gameObject(), "lblTitle", "", 48, {0.5f, 0.5f}, {0, 2},
                               {width - 20, 70}),
             tag);
}

}  // namespace kit
