// The few calls the race's screens share: reporting a button press to analytics and finding
// the car they stop and resume.
#pragma once

#include <string>

class ICarDrive;

class RaceScreenCalls {
  public:
    /// Reports one analytics event by name ("BT-Resume").
    static void LogScreen(const std::string& name);
    /// The drive of the object tagged "Player", or null when the scene has no car.
    static ICarDrive* PlayerCar();
};
