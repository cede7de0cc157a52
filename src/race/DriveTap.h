// A listener on the car's drive, for recording a run and playing one back. The controller
// calls it once per physics step at the moment it has read its drive input (and may have the
// value replaced), and whenever a nitro push or the space-key push starts.
#pragma once

class CarController;

class DriveTap {
  public:
    virtual ~DriveTap() = default;
    /// The drive input the controller read for this physics step (-1 brake .. 1 gas); the
    /// tap may replace it.
    virtual void OnDriveInput(CarController& car, float& input) = 0;
    /// A nitro push is starting; false refuses it (a replay ignores live presses).
    virtual bool OnNitro() = 0;
    /// The space key asks for its push; false refuses it.
    virtual bool OnSpacePush() = 0;
    /// Asked before a nitro charge is spent: false keeps the charge (a replay fires only the
    /// pushes it recorded, and those spend theirs).
    virtual bool AllowsNitro() const { return true; }
    /// False while the tap drives the car itself: the pedals then do nothing.
    virtual bool TakesLiveInput() const { return true; }
};
