/*
 * The screen keeps no replay state of its own: each action and each frame asks the game system for
 * the replays and does nothing when there are none. Update polls the watch speed for the label,
 * while the close and save buttons run their work through PressButton.
 */
#include "race/WatchReplayScreen.h"

#include <cmath>
#include <string>

#include "base/InputLocks.h"
#include "base/OrvGameSystem.h"
#include "screens/stack/ButtonConvention.h"
#include "screens/stack/OrvGameExtension.h"
#include "screens/stack/StackManager.h"

namespace {

RaceReplays* Replays() {
    // The system can already be gone when the screen is disabled at shutdown, so callers must
    // check for null.
    OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
    return system ? system->raceReplays : nullptr;
}

}  // namespace

std::string WatchReplayScreen::SpeedText(float speed) {
    // Written as a negation so that a NaN also gives the empty label. Other speeds are rounded:
    // 2.6 shows as 3.
    if (!(speed > 1)) return "";
    return std::to_string(std::lround(speed)) + "\u00d7";
}

void WatchReplayScreen::OnCloseButtonPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kTap, ButtonBounce::Short,
                [] { StackManager::Instance()->OnCloseButtonPressed(); });
}

void WatchReplayScreen::OnFastForward(bool held) {
    if (RaceReplays* replays = Replays()) replays->HoldFastForward(held);
}

void WatchReplayScreen::OnSaveButtonPressed(engine::GameObject* button) {
    // The callback gets its own weak handle to the note, so it does not depend on the screen still
    // existing.
    engine::Weak<engine::Text> note = lblSaved;
    PressButton(button, input_locks::kTap, ButtonBounce::Short, [note] {
        RaceReplays* replays = Replays();
        engine::Text* label = note.get();
        if (!replays || !label) return;
        label->text = replays->SaveWatchedRun();
        // The note's parent is what is shown or hidden, and an empty answer from the save hides
        // it.
        if (engine::GameObject* panel = label->gameObject()->parent())
            OrvGameExtension::SetActiveOp(panel, !label->text.empty());
    });
}

void WatchReplayScreen::Update() {
    const RaceReplays* replays = Replays();
    engine::Text* label = lblWatchSpeed.get();
    if (!replays || !label) return;
    const std::string text = SpeedText(replays->WatchSpeedShown());
    // The text is assigned only when it changes, not on every frame.
    if (label->text != text) label->text = text;
}

void WatchReplayScreen::OnDisable() {
    OnFastForward(false);  // a hold cut short by the screen closing lets go
}
