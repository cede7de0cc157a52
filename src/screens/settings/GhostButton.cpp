/*
 * Flips the stored ghost setting on a press and shows it on the icon; the state is read from the
 * setting each time, with no copy kept here.
 */
#include "screens/settings/GhostButton.h"

#include "base/InputLocks.h"
#include "engine/ui/Image.h"
#include "platform/services.h"
#include "screens/settings/SwitchIcon.h"
#include "screens/stack/ButtonConvention.h"

bool GhostButton::GhostsEnabled() {
    return platform::Prefs().GetInt(kGhostKey, 0) == 0;
}

void GhostButton::OnEnable() {
    Apply(GhostsEnabled());
}

void GhostButton::DoGhostPress(engine::GameObject* button) {
    engine::Weak<GhostButton> self = this;
    PressButton(button, input_locks::kTap, ButtonBounce::Short, [self] {
        // The setting is stored even if the button has gone by now; only the icon update needs it
        // alive.
        const bool on = !GhostsEnabled();
        platform::Prefs().SetInt(kGhostKey, on ? 0 : 1);
        if (GhostButton* live = self.get()) live->Apply(on);
    });
}

void GhostButton::Apply(bool on) {
    ShowSwitchState(btnGhostImage.get(), on, ghostOnSprite, ghostOffSprite, color);
}
