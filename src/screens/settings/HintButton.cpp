/*
 * Shows and flips the flag that DrivingHint stores, keeping no copy, so OnEnable picks up a change
 * made by a race in between.
 */
#include "screens/settings/HintButton.h"

#include "base/InputLocks.h"
#include "screens/settings/DrivingHint.h"
#include "screens/settings/SwitchIcon.h"
#include "screens/stack/ButtonConvention.h"

void HintButton::OnEnable() {
    Apply(DrivingHint::Due());
}

void HintButton::DoHintPress(engine::GameObject* button) {
    engine::Weak<HintButton> self = this;
    PressButton(button, input_locks::kTap, ButtonBounce::Short, [self] {
        // The weak pointer guards just the icon; the flag is stored without it.
        const bool on = !DrivingHint::Due();
        DrivingHint::ShowNextRace(on);
        if (HintButton* live = self.get()) live->Apply(on);
    });
}

void HintButton::Apply(bool on) {
    ShowSwitchState(btnHintImage.get(), on, hintOnSprite, hintOffSprite, color);
}
