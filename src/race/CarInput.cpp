/*
 * Connects the on-screen pedals and the nitro button to the car. Start looks up the car and binds
 * the buttons; from then on each pedal event records whether the pedal is held, passes the change
 * to CarController and swaps the pedal's picture. Update redraws both pictures from the held flags
 * and the car's currentHori, so driving by keyboard or controller shows on the pedals too. While
 * the car's driveTap takes no live input, pedal events still update the held flags but reach
 * neither the car nor the pictures.
 */
#include "race/CarInput.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "race/CarController.h"
#include "race/GameManager.h"

namespace {

// The pedal's image: a child of the button with the image's name, else any object of that
// name in the scene, else the button's own image.
engine::Image* FindPedalImage(engine::Engine& engine, engine::GameObject& button,
                              const char* imageName) {
    // An object that exists but carries no Image does not end the search; the next candidate is
    // tried.
    for (engine::GameObject* o : {button.Find(imageName), engine.Find(imageName)})
        if (o)
            if (auto* image = o->GetComponent<engine::Image>()) return image;
    return button.GetComponent<engine::Image>();
}

// The picture of a pedal held down: the released one, darker.
engine::UiSprite PressedLook(const engine::UiSprite& released) {
    // The copy shares the released sprite's texture, so the darker pixels go into a new one;
    // without a texture both looks stay the same.
    engine::UiSprite pressed = released;
    const engine::Texture* source = released.texture.get();
    if (!source) return pressed;
    std::vector<uint32_t> pixels = source->pixels();
    for (uint32_t& p : pixels) {
        // Scales one channel to three quarters, 255 becoming 191, before shifting it back into
        // place; the lowest byte of the pixel is kept unchanged.
        const auto darker = [p](int shift) { return ((p >> shift & 0xffu) * 3 / 4) << shift; };
        p = darker(24) | darker(16) | darker(8) | (p & 0xffu);
    }
    pressed.texture =
        std::make_shared<engine::Texture>(source->width(), source->height(), std::move(pixels));
    return pressed;
}

}  // namespace

// Searches only while no car is held, this object's children before the whole scene. The result
// can be null, so callers check it.
CarController* CarInput::car() {
    if (!carController) {
        CarController* found = gameObject()->GetComponentInChildren<CarController>();
        carController = found ? found : engine().FindObjectOfType<CarController>();
    }
    return carController.get();
}

void CarInput::Start() {
    car();
    BindPedals();
    BindNitro();
}

void CarInput::BindPedals() {
    BindPedal("BtnGas", "imgGas", spGas, imgGas, &CarInput::Gas, &CarInput::GasRelease);
    BindPedal("BtnBrake", "imgBreak", spBreak, imgBreak, &CarInput::Brake, &CarInput::BreakRelease);
}

void CarInput::BindPedal(const char* buttonName, const char* imageName,
                         std::array<engine::UiSprite, 2>& sprites,
                         engine::Weak<engine::Image>& image, void (CarInput::*press)(),
                         void (CarInput::*release)()) {
    engine::GameObject* object = engine().Find(buttonName);
    if (!object) return;
    if (!image) image = FindPedalImage(engine(), *object, imageName);
    if (image) {
        // Sprites that are already set win over these defaults. The released one must be filled
        // first, since the pressed one is derived from it.
        if (!sprites[0].valid()) sprites[0] = image->sprite;
        if (!sprites[1].valid()) sprites[1] = PressedLook(sprites[0]);
    }
    if (auto* button = object->GetComponent<engine::Button>()) {
        // press is captured by value because the listener outlives this call.
        button->onPress.AddListener(this, [this, press] { (this->*press)(); });
        button->onRelease.AddListener(this, [this, release] { (this->*release)(); });
    }
}

void CarInput::BindNitro() {
    // The manager and its button must exist by the time Start runs, as the binding is not tried
    // again.
    GameManager* race = GameManager::InstanceIfAny();
    engine::Button* button = race ? race->btNitro.get() : nullptr;
    if (button) button->onClick.AddListener(this, [this] { Nitro(); });
}

void CarInput::Show(const engine::Weak<engine::Image>& image,
                    const std::array<engine::UiSprite, 2>& sprites, bool pressed) {
    if (engine::Image* target = image.get(); target && sprites[pressed ? 1 : 0].valid())
        target->sprite = sprites[pressed ? 1 : 0];
}

bool CarInput::Live() {
    // A replay drives the car: the pedals are not pressed, not even in look.
    const CarController* c = car();
    // Without a car or a driveTap, input counts as live.
    return !c || !c->driveTap || c->driveTap->TakesLiveInput();
}

void CarInput::Update() {
    if (!Live()) return;
    const CarController* c = car();
    const float drive = c ? c->currentHori : 0;
    // The flag keeps gas looking pressed when both pedals are held, where the brake makes
    // currentHori -1.
    Show(imgGas, spGas, gasHeld_ || drive > 0);
    Show(imgBreak, spBreak, brakeHeld_ || drive < 0);
}

void CarInput::Gas() {
    gasHeld_ = true;
    if (!Live()) return;
    if (CarController* c = car()) c->Acceleration();
    Show(imgGas, spGas, true);
}

void CarInput::GasRelease() {
    // Cleared before the Live check, so a pedal let go during a replay does not look held once
    // live input returns.
    gasHeld_ = false;
    if (!Live()) return;
    if (CarController* c = car()) c->GasRelease();
    Show(imgGas, spGas, false);
}

void CarInput::Brake() {
    brakeHeld_ = true;
    if (!Live()) return;
    if (CarController* c = car()) c->Brake();
    Show(imgBreak, spBreak, true);
}

void CarInput::BreakRelease() {
    brakeHeld_ = false;
    if (!Live()) return;
    if (CarController* c = car()) c->BreakRelease();
    // If the keyboard is still braking, the next Update shows the pedal pressed again.
    Show(imgBreak, spBreak, false);
}

void CarInput::Nitro() {
    // The click asks the race manager rather than the car, and does nothing when there is no
    // manager.
    if (GameManager* race = GameManager::InstanceIfAny()) race->Nitro();
}
