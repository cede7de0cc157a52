// The car's drive, on the car body (tagged "Player"). Each physics step it turns the pedals
// (or the keyboard, or a game controller) into a target speed for the driven wheel's motor,
// tilts the car with torque on the ground and in the air, probes which wheels touch the
// ground, sets the engine sound's pitch and switches the wheel dust and the exhaust smoke.
// Nitro pushes the car along its own axis for a second of physics steps. The tuning (the car
// template's UpgradeLoader) sets motorPower, maxSpeed, RotateForce, RotateBalance,
// centerOfMassOffset and wheelPartcleMiniSpeed before the car starts.
#pragma once

#include <vector>

#include "base/ICarDrive.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "race/DriveTap.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace engine

class OrvWheelEffectControler;

class CarController : public engine::Component, public ICarDrive {
  public:
    /// Marker whose local position gives the centre of mass.
    engine::Weak<engine::GameObject> centerOfMass;
    /// How far the centre of mass is lowered below the marker, metres.
    float centerOfMassOffset = 0;
    /// Working copy of the driven wheel's motor (speed in degrees per second, torque limit).
    engine::JointMotor2D motorBack;
    /// The driven (rear) wheel's joint.
    engine::Weak<engine::WheelJoint2D> motorWheel;
    /// Signed speed: the body's speed in metres per second, negative while braking.
    float speed = 0;
    /// Unsigned speed of the body, metres per second.
    float volocity = 0;
    /// Radius and length of the wheel ground probe, metres.
    float groundDistance = 2.1f;
    /// Target motor speed for this physics step, degrees per second (0 above top speed).
    float motorPower = 1400;
    /// Top speed, metres per second.
    float maxSpeed = 14;
    /// Rate at which the motor eases to 0 without input, per second.
    float decelerationSpeed = 0.3f;
    /// Torque while the relevant wheel is on the ground, newton-metres.
    float RotateForce = 140;
    /// Torque while that wheel is in the air, newton-metres.
    float RotateBalance = 140;
    /// The engine sound (the body's own audio source).
    engine::Weak<engine::AudioSource> EngineSoundS;
    /// True: input only from the on-screen pedals; false: the keyboard axis "Horizontal" and a
    /// game controller drive too, and override the pedals while they are held.
    bool isMobile = false;
    /// The tuned motorPower, kept at start.
    float powerTemp = 0;
    /// Emission switch of the exhaust smoke (the smoke emitter once the car has started).
    engine::Weak<engine::ParticleEmitter> emSmoke;
    /// Wheel dust of the driven wheel.
    engine::Weak<OrvWheelEffectControler> mainParticle;
    /// Second wheel-dust set, only initialised.
    engine::Weak<OrvWheelEffectControler> subParticle;
    /// The exhaust smoke is driven.
    bool useSmoke = false;
    /// Exhaust smoke.
    engine::Weak<engine::ParticleEmitter> smoke;
    /// Nitro push force, newtons, on every physics step of a push.
    float nitroThrust = 300;
    /// Records or replays the drive when set (a run being recorded or played back).
    DriveTap* driveTap = nullptr;
    /// True while the nitro push lasts.
    bool isNitro = false;
    /// At least one wheel on the ground.
    bool isGrounded = false;
    /// Drive on; false ignores all input.
    bool isWorking = true;
    /// Wheel centres for the ground probe.
    engine::Weak<engine::GameObject> backWheel;
    engine::Weak<engine::GameObject> frontWheel;
    /// Rear or front wheel on the ground.
    bool isBackGround = false;
    bool isFrontGround = false;
    /// The body's rigid body.
    engine::Weak<engine::Rigidbody2D> carRigid;
    /// The body's own transform.
    engine::Transform* trans = nullptr;
    /// Speed limit for wheel dust and smoke, metres per second (half the top speed).
    float wheelPartcleMiniSpeed = 7;
    /// Nitro flame.
    engine::Weak<engine::ParticleEmitter> nitroEffect;
    /// Engine pitch per unit of input.
    float Multiplyer = 3;
    /// Engine pitch limits.
    float minP = 1;
    float maxP = 2.4f;
    /// Current input: 1 gas, -1 brake, 0 none.
    float currentHori = 0;
    /// Gas and brake pedals held (1) or not (0).
    float gasHori = 0;
    float breakHori = 0;

    /// The body itself touches the ground (set by the body's contact reporter).
    bool isBodyHitGround() const { return bodyHitGround_; }
    void isBodyHitGround(bool touching) { bodyHitGround_ = touching; }
    /// Neither a wheel nor the body touches the ground.
    bool isOnAir() const { return !isGrounded && !bodyHitGround_; }

    /// Drive off: input ignored, wheel dust off, engine sound and sound effects stopped.
    void StopCar() override;
    /// Drive on, unless the race's tank is dry; the engine sound starts again if it is not
    /// playing.
    void ResuameCar() override;
    /// Starts a one-second nitro push and shows the nitro flame.
    void Nitro() override;

    /// Gas pedal pressed.
    void Acceleration();
    /// Brake pedal pressed.
    void Brake();
    /// Gas pedal released.
    void GasRelease();
    /// Brake pedal released.
    void BreakRelease();
    /// currentHori from the pedals: the brake wins over the gas.
    void UpdateCurrentHori();

    /// Probes below both wheels for colliders tagged "Ground".
    void CheckGround();
    /// Tilts the car: gas lifts the nose, brake lowers it.
    void Rotate();
    /// Eases the engine pitch toward the input's.
    void EngineSoundMobile();
    /// Dust behind the wheel under gas below the dust speed, in front under the brake.
    void CheckParticle(bool isHitGround, OrvWheelEffectControler* wheelEffect);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    void ReadSpeed();
    void ReadInput();
    void UpdateMotorTarget(float dt);
    void UpdateDials(float motorSpeedBefore) const;
    void UpdateSmoke();
    void ReadControllerNitro();
    void ApplyCenterOfMass();
    engine::Routine FadeInEngineSound();
    void PushNitro();

    bool bodyHitGround_ = true;
    bool controllerNitroHeld_ = false;
    bool keyPushPending_ = false;      // the space key's push waits for the next step
    float steppedHori_ = 0;            // the input the last physics step drove with
    std::vector<int> nitroStepsLeft_;  // physics steps left of each running nitro push
};
