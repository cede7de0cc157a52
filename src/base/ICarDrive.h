// What the screens and the race manager ask of the car: drive off, drive on again, fire the
// nitro. The car's controller implements it; callers find it on the object tagged "Player".
#pragma once

class ICarDrive {
  public:
    virtual ~ICarDrive() = default;
    /// Drive off: input ignored, engine sound and wheel effects stopped.
    virtual void StopCar() = 0;
    /// Drive on again; the engine sound restarts if it is not playing.
    virtual void ResuameCar() = 0;
    /// Starts the one-second nitro push and shows the flame.
    virtual void Nitro() = 0;
};
