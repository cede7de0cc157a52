// The race's on-screen pedals: holding the heads-up display's gas button ("BtnGas") or brake
// button ("BtnBrake") drives the car, the brake winning over the gas; each button's image
// shows its pressed picture while held, or while the keys or a controller drive that way. The nitro
// button fires a charge through the race manager. The buttons and the car are found in the scene
// when the panel starts.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class CarController;

class CarInput : public engine::Component {
  public:
    /// The car driven (found in the scene at start).
    engine::Weak<CarController> carController;
    /// The gas button's pictures: index 0 released, index 1 pressed.
    std::array<engine::UiSprite, 2> spGas;
    /// The brake button's pictures: index 0 released, index 1 pressed.
    std::array<engine::UiSprite, 2> spBreak;
    /// The gas button's image.
    engine::Weak<engine::Image> imgGas;
    /// The brake button's image.
    engine::Weak<engine::Image> imgBreak;

    /// Gas pressed: full gas unless the brake is held.
    void Gas();
    /// Gas released: the brake still brakes if held.
    void GasRelease();
    /// Brake pressed: brakes whatever the gas does.
    void Brake();
    /// Brake released: full gas again if the gas is held.
    void BreakRelease();
    /// Fires a nitro charge through the race manager.
    void Nitro();

    /// The car this panel drives, found now if not yet known; null when there is none.
    CarController* car();

    void Start() override;
    /// Keeps each pedal's picture pressed while it drives, by the keys or a controller too.
    void Update() override;

  private:
    bool gasHeld_ = false;    ///< the on-screen gas button is held
    bool brakeHeld_ = false;  ///< the on-screen brake button is held
    bool Live();
    void BindPedals();
    void BindPedal(const char* buttonName, const char* imageName,
                   std::array<engine::UiSprite, 2>& sprites, engine::Weak<engine::Image>& image,
                   void (CarInput::*press)(), void (CarInput::*release)());
    void BindNitro();
    static void Show(const engine::Weak<engine::Image>& image,
                     const std::array<engine::UiSprite, 2>& sprites, bool pressed);
};
