/*
 * A granted press closes the gate, plays the click and hands its action to the chosen bounce
 * animation; the action is never called here directly.
 */
#include "screens/stack/ButtonConvention.h"

#include "screens/animations/OrvAnimationButtonExtension.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/InputManager.h"

namespace {
void Bounce(engine::GameObject* button, ButtonBounce bounce, std::function<void()> action) {
    if (bounce == ButtonBounce::Short) {
        OrvAnimationButtonExtension::AnimationBounceShort(button, std::move(action));
    } else {
        OrvAnimationButtonExtension::AnimationBounce(button, std::move(action));
    }
}
}  // namespace

bool PressButton(engine::GameObject* button, float lockSeconds, ButtonBounce bounce,
                 std::function<void()> action) {
    // Passing true closes the gate within the same call, so a second tap already finds it shut.
    if (!InputManager::Instance()->canInput(lockSeconds, true)) return false;
    AudioManager::Instance()->PlayButtonClickSound();
    Bounce(button, bounce, std::move(action));
    return true;
}
