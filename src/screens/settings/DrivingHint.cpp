/*
 * Decides at Start whether this race shows the driving tips, then counts them down and fades them
 * out. Start leads to Show, which fills in the key captions, activates the panel, stores the tips
 * as shown and sets the countdown. From then on Update drives the rest through left_ and fading_,
 * and an inactive panel means there is nothing more to do. The stored flag is read and written
 * through static methods, so other screens can use it without an instance.
 */
#include "screens/settings/DrivingHint.h"

#include "base/OrvGameSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/services.h"
#include "screens/settings/ControlsScreen.h"
#include "screens/stack/OrvGameExtension.h"

bool DrivingHint::Due() {
    return platform::Prefs().GetInt(kShownKey, 0) == 0;
}

void DrivingHint::ShowNextRace(bool show) {
    platform::Prefs().SetInt(kShownKey, show ? 0 : 1);
}

std::string DrivingHint::KeysOf(const engine::InputBindings& bindings, engine::InputAction action) {
    std::string keys;
    // Empty key slots are skipped, so a key in the second slot alone gives "D" and not " / D"; two
    // keys give "RIGHT / D".
    for (engine::Key key : bindings.Of(action).keys) {
        if (key == engine::Key::None) continue;
        keys += (keys.empty() ? "" : " / ") + ControlsScreen::KeyLabel(key);
    }
    return keys.empty() ? ControlsScreen::KeyLabel(engine::Key::None) : keys;
}

void DrivingHint::Start() {
    // A watched replay returns before Show, so the stored flag stays as it was and the tips remain
    // due for a race the player drives.
    const RaceReplays* replays = OrvGameSystem::Instance()->raceReplays;
    const bool watching = replays && replays->ShowingReplay();
    if (watching || !Due()) {
        OrvGameExtension::SetActiveOp(panel.get(), false);
        return;
    }
    Show();
}

void DrivingHint::Show() {
    FillKeys();
    OrvGameExtension::SetActiveOp(panel.get(), true);
    // Stored as soon as the tips appear, so a race left before the countdown ends still counts as
    // having shown them.
    ShowNextRace(false);
    left_ = seconds;
    fading_ = false;
}

void DrivingHint::FillKeys() {
    const engine::Input* input = engine::Input::Of(engine());
    // A named local, so that the reference below has living default bindings to refer to when
    // there is no Input.
    const engine::InputBindings defaults;
    const engine::InputBindings& bindings = input ? input->bindings() : defaults;
    if (lblGasKeys) lblGasKeys->text = KeysOf(bindings, engine::InputAction::Gas);
    if (lblBrakeKeys) lblBrakeKeys->text = KeysOf(bindings, engine::InputAction::Brake);
    if (lblNitroKeys) lblNitroKeys->text = KeysOf(bindings, engine::InputAction::Nitro);
}

void DrivingHint::Update() {
    engine::GameObject* tips = panel.get();
    if (!tips || !tips->activeSelf()) return;
    const bool clockRuns = engine().time().timeScale > 0;
    // During the fade the code below must not run: it would set the alpha back to 1 against the
    // tween and start another fade.
    if (fading_) {
        // A pause in the middle of the fade ends it: the screen on top has the stage.
        if (!clockRuns) tips->SetActive(false);
        return;
    }
    // While the race's clock stands (paused, or the run over) the screen on top has the stage.
    if (auto* group = tips->GetComponent<engine::CanvasGroup>())
        group->SetAlpha(clockRuns ? 1.0f : 0.0f);
    left_ -= engine().time().deltaTime;
    if (left_ > 0) return;
    fading_ = true;
    engine::Tween* tweens = engine::Tween::Of(engine());
    if (!tweens) return tips->SetActive(false);
    // The callback holds the panel weakly, as the panel may be gone before the fade ends.
    tweens->FadeTo(tips, 0, fadeSeconds)
        .SetOnComplete([tips = engine::Weak<engine::GameObject>(tips)] {
            if (tips) tips->SetActive(false);
        });
}
