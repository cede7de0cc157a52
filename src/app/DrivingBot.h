// The autopilot behind --bot: an input source outside the game's rules that drives the car of
// every race scene through the same on-screen pedals a player holds. Each frame it reads the
// car's tilt, how fast it turns and whether its wheels touch the ground, and holds the gas,
// the brake or neither, as a decent player would: full gas on the ground, easing off and
// braking when the nose climbs too far, letting the car roll when the road ahead would throw
// it high off a crest, levelling the car in the air, backing up to take a run at a hill it
// stalled on, and firing nitro on steep climbs while charges are left.
// When a run ends (and when the game exits mid-run) it writes one debug log line:
//   DrivingBot: Level0 car 2 won at 3700.0 m
// with "won", "out of fuel", "on its roof", "stopped" or "still driving".
#pragma once

#include <string>

#include "app/GroundAhead.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class Rigidbody2D;
}  // namespace engine

class CarController;
class CarInput;

namespace app {

/// Adds the autopilot to engine when enabled; nothing otherwise. With newPlayer it drives as
/// someone on their first runs would (see DrivingBot::newPlayer).
void InstallDrivingBot(engine::Engine& engine, bool enabled, bool newPlayer = false);

/// Presses (down) or releases the race's on-screen pedal "gas" or "brake" through the pedal
/// panel; false when the scene has no such pedal.
bool PressPedal(engine::Engine& engine, const std::string& pedal, bool down);

class DrivingBot : public engine::EngineModule {
  public:
    /// Writes the line of a run still going, if one is.
    ~DrivingBot() override;

    /// Tilt (degrees, nose up positive) above which the bot lifts off the gas on the ground.
    float easeOffTilt = 40;
    /// Tilt above which it brakes to bring the nose down.
    float brakeTilt = 58;
    /// Seconds ahead at which the tilt is judged (tilt + turning speed x this).
    float lookAhead = 0.35f;
    /// Metres of flight above the ground off a crest ahead above which the bot lets go of the
    /// gas and rolls, at the Earth's gravity; under less gravity a flight that lands as hard is
    /// higher by as much (9.81 / gravity).
    float crestFlight = 2;
    /// Metres of road ahead in which the bot looks for crests.
    float crestReach = 40;
    /// Drives as a new player: the gas held, on the ground and in the air, and let go only
    /// while the nose climbs past easeOffTilt; no brake, no look down the road, no backing up
    /// for a run at a hill, no nitro. The balance script measures the curve with both.
    bool newPlayer = false;

    void PollEvents(engine::Engine& engine) override;
    void OnSceneUnloaded(engine::Engine& engine) override;

  private:
    struct Pedals {
        bool gas = false;
        bool brake = false;
    };

    bool FindCar(engine::Engine& engine);
    Pedals Decide(engine::Engine& engine, const CarController& car, const engine::Rigidbody2D& body,
                  double now);
    Pedals OnGround(const CarController& car, float ahead, bool crest, double now);
    bool HighCrestAhead(engine::Engine& engine, const engine::Rigidbody2D& body);
    Pedals InAir(float ahead) const;
    Pedals AsNewPlayer(float ahead) const;
    void MaybeNitro(const CarController& car, float tilt, double now);
    void Hold(Pedals pedals);
    void Follow(const CarController& car);
    void Report(const std::string& outcome);

    engine::Weak<CarController> car_;
    engine::Weak<CarInput> pedals_;
    Pedals held_;
    long nextSearchFrame_ = 0;
    float farthest_ = 0;     // the farthest x reached, metres
    double progressAt_ = 0;  // game time the car last got on
    double reverseUntil_ = -1;
    int runs_ = 0;      // runs at the current hill that stalled
    float stallX_ = 0;  // where the car last stalled, metres
    double nextNitro_ = 0;
    bool racing_ = false;
    bool reported_ = false;
    float startX_ = 0;
    float distance_ = 0;
    int carId_ = 0;
    std::string scene_;
    GroundAhead road_;
    bool lastCrest_ = false;  // what the last look down the road saw
    long lastLookStep_ = -2;  // the physics step it was taken on
};

}  // namespace app
