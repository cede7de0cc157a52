#include "race/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleEmitter.h"
#include "race/GameManager.h"
#include "race/OrvMonitorControl.h"
#include "race/OrvWheelEffectControler.h"
#include "race/SmoothFollow2D.h"
#include "screens/sound/AudioManager.h"

namespace {

constexpr float kFadeStep = 0.05f;       // engine volume gained per rendered frame
constexpr float kFadeDone = 0.74f;       // the fade ends once the volume reaches this
constexpr float kEngineVolume = 0.75f;   // the engine's running volume
constexpr float kTriggerPressed = 0.2f;  // a controller trigger counts as a pedal beyond this
constexpr double kNitroSeconds = 1;      // game seconds of one nitro push
// The rates at which the motor speed eases toward its target, per second of physics.
constexpr float kGasEaseRate = 1.4f;      // toward full speed forward or backward
constexpr float kReverseCapEaseRate = 3;  // toward 0 when reversing faster than the top speed
constexpr float kPitchEaseRate = 5;       // the engine pitch toward the input's

// Physics steps one nitro push lasts.
int NitroSteps() {
    return static_cast<int>(std::lround(kNitroSeconds / engine::Time::fixedDeltaTime()));
}

engine::Input* InputOf(engine::Engine& engine) {
    return engine::Input::Of(engine);
}

}  // namespace

// ---------------------------------------------------------------- pedals

void CarController::Acceleration() {
    gasHori = 1;
    UpdateCurrentHori();
}

void CarController::GasRelease() {
    gasHori = 0;
    UpdateCurrentHori();
}

void CarController::Brake() {
    breakHori = 1;
    UpdateCurrentHori();
}

void CarController::BreakRelease() {
    breakHori = 0;
    UpdateCurrentHori();
}

void CarController::UpdateCurrentHori() {
    if (breakHori > 0) {
        currentHori = -1;
    } else {
        currentHori = gasHori > 0 ? 1.0f : 0.0f;
    }
}

// ---------------------------------------------------------------- start

void CarController::Start() {
    carRigid = GetComponent<engine::Rigidbody2D>();
    trans = &transform();
    ApplyCenterOfMass();
    if (motorWheel) motorBack = motorWheel->motor();
    EngineSoundS = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* sound = EngineSoundS.get()) {
        sound->volume = 0;
        if (AudioManager::Instance()->isSoundEnabled) StartRoutine(FadeInEngineSound());
    }
    powerTemp = motorPower;
    if (smoke) {
        emSmoke = smoke.get();
        emSmoke->SetEmission(false);
    }
    if (mainParticle) mainParticle->Initialize();
    if (subParticle) subParticle->Initialize();
    bodyHitGround_ = true;
    isWorking = true;
}

void CarController::ApplyCenterOfMass() {
    engine::Rigidbody2D* body = carRigid.get();
    if (!body || !centerOfMass) return;
    engine::Transform& marker = centerOfMass->transform();
    body->SetCenterOfMass({marker.localPosition.x, marker.localPosition.y - centerOfMassOffset});
    const engine::Vec2 centre = body->centerOfMass();
    marker.localPosition = {centre.x, centre.y, marker.localPosition.z};
}

engine::Routine CarController::FadeInEngineSound() {
    while (engine::AudioSource* sound = EngineSoundS.get()) {
        sound->volume += kFadeStep;
        if (sound->volume >= kFadeDone) {
            sound->volume = kEngineVolume;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// ---------------------------------------------------------------- physics step

void CarController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    ReadSpeed();
    ReadInput();
    CheckGround();
    motorPower = speed > maxSpeed ? 0 : powerTemp;
    engine::WheelJoint2D* joint = motorWheel.get();
    const float motorSpeedBefore = joint ? joint->motor().motorSpeed : motorBack.motorSpeed;
    // In the air the motor keeps the speed it had when the wheels left the ground.
    if (isGrounded) UpdateMotorTarget(dt);
    UpdateDials(motorSpeedBefore);
    if (joint) joint->SetMotor(motorBack);
    CheckParticle(isBackGround, mainParticle.get());
    Rotate();
    EngineSoundMobile();
    UpdateSmoke();
    PushNitro();
    steppedHori_ = currentHori;
}

void CarController::ReadSpeed() {
    // The speed the step drives by is the body's after the last step, signed by what that
    // step drove with: the same on every step at every frame rate, and in a replay.
    if (engine::Rigidbody2D* body = carRigid.get()) volocity = body->velocity().Length();
    speed = steppedHori_ < 0 ? -volocity : volocity;
}

void CarController::PushNitro() {
    engine::Rigidbody2D* body = carRigid.get();
    // The push is a force on every physics step, so it is worth the same at every frame rate
    // and nothing while the clock stands still.
    if (keyPushPending_ && body) body->AddForce({nitroThrust, 0});
    keyPushPending_ = false;
    bool ended = false;
    for (int& left : nitroStepsLeft_) {
        if (body) body->AddRelativeForce({nitroThrust, 0});
        ended = --left == 0 || ended;
    }
    if (!ended) return;
    std::erase(nitroStepsLeft_, 0);
    isNitro = false;  // each push clears the flag when it ends, as a push of its own
}

void CarController::ReadInput() {
    if (!isMobile) {
        // The keyboard wins while an arrow is held, then a controller's triggers (the brake
        // wins), and with neither the on-screen pedals drive as on a phone.
        float input = 0;
        if (engine::Input* keys = InputOf(engine())) {
            input = keys->GetAxis("Horizontal");
            const engine::ControllerState& pad = keys->controller();
            if (input == 0 && pad.connected) {
                if (pad.brake > kTriggerPressed) {
                    input = -1;
                } else if (pad.gas > kTriggerPressed) {
                    input = 1;
                }
            }
        }
        if (input != 0) {
            currentHori = input;
        } else {
            UpdateCurrentHori();
        }
    }
    if (driveTap) driveTap->OnDriveInput(*this, currentHori);
    if (!isWorking) currentHori = 0;
}

void CarController::CheckGround() {
    // Both wheels are probed with one look into the physics world's broad phase.
    engine::QueryFilter2D filter;
    filter.tag = "Ground";
    std::array<engine::Vec2, 2> centres{};
    std::array<bool, 2> hits{};
    size_t count = 0;
    const bool hasBack = static_cast<bool>(backWheel);
    const bool hasFront = static_cast<bool>(frontWheel);
    if (hasBack) centres[count++] = backWheel->transform().position().xy();
    if (hasFront) centres[count++] = frontWheel->transform().position().xy();
    if (count > 0)
        engine::PhysicsWorld::Ensure(engine()).CircleCastsHit(
            std::span(centres.data(), count), groundDistance, {0, -1}, groundDistance, filter,
            std::span(hits.data(), count));
    isBackGround = hasBack && hits[0];
    isFrontGround = hasFront && hits[hasBack ? 1 : 0];
    isGrounded = isBackGround || isFrontGround;
}

void CarController::UpdateMotorTarget(float dt) {
    float& motorSpeed = motorBack.motorSpeed;
    if (currentHori > 0) {
        motorSpeed =
            engine::Lerp(motorSpeed, -motorPower, dt * kGasEaseRate);  // negative drives forward
    } else if (currentHori < 0 && speed < -maxSpeed) {
        motorSpeed = engine::Lerp(motorSpeed, 0, dt * kReverseCapEaseRate);
    } else if (currentHori < 0) {
        motorSpeed =
            engine::Lerp(motorSpeed, motorPower, dt * kGasEaseRate);  // brakes, then reverses
    } else {
        motorSpeed = engine::Lerp(motorSpeed, 0, dt * decelerationSpeed);
    }
}

void CarController::UpdateDials(float motorSpeedBefore) const {
    GameManager* race = GameManager::InstanceIfAny();
    if (!race) return;
    if (auto* boost = race->boostMonitor.get())
        boost->current = powerTemp != 0 ? std::fabs(currentHori * motorSpeedBefore / powerTemp) : 0;
    if (auto* rpm = race->rpmMonitor.get()) rpm->current = maxSpeed != 0 ? volocity / maxSpeed : 0;
}

void CarController::CheckParticle(bool isHitGround, OrvWheelEffectControler* wheelEffect) {
    if (!wheelEffect) return;
    if (isHitGround && currentHori > 0 && volocity <= wheelPartcleMiniSpeed) {
        wheelEffect->ShowLeft();
    } else if (isHitGround && currentHori < 0) {
        wheelEffect->ShowRight();
    } else {
        wheelEffect->Disable();
    }
}

void CarController::Rotate() {
    engine::Rigidbody2D* body = carRigid.get();
    if (!body) return;
    // Positive torque turns counter-clockwise: gas lifts the nose, brake lowers it.
    if (currentHori > 0) {
        body->AddTorque(isBackGround ? RotateForce : RotateBalance);
    } else if (currentHori < 0) {
        body->AddTorque(-(isFrontGround ? RotateForce : RotateBalance));
    }
}

void CarController::EngineSoundMobile() {
    engine::AudioSource* sound = EngineSoundS.get();
    if (!sound) return;
    const float target = isBackGround ? std::fabs(currentHori) * Multiplyer : 0;
    const float clamped = std::clamp(target, minP, maxP);
    sound->pitch =
        engine::Lerp(sound->pitch, clamped, engine::Time::fixedDeltaTime() * kPitchEaseRate);
}

void CarController::UpdateSmoke() {
    if (!useSmoke || !emSmoke) return;
    emSmoke->SetEmission(currentHori > 0 && volocity <= wheelPartcleMiniSpeed);
}

// ---------------------------------------------------------------- frame

void CarController::Update() {
    engine::Rigidbody2D* body = carRigid.get();
    if (!body) return;
    engine::Input* keys = InputOf(engine());
    // The push goes into the next physics step, once, and never while paused.
    if (keys && keys->GetActionDown(engine::InputAction::Push) && engine::Time::timeScale() > 0 &&
        (!driveTap || driveTap->OnSpacePush()))
        keyPushPending_ = true;
    ReadControllerNitro();
    // What the display and the bot read between steps; each step reads its own (ReadSpeed).
    volocity = body->velocity().Length();
    speed = currentHori < 0 ? -volocity : volocity;
}

void CarController::ReadControllerNitro() {
    engine::Input* keys = InputOf(engine());
    const bool held = keys && (keys->GetAction(engine::InputAction::Nitro) ||
                               (keys->controller().connected && keys->controller().nitro));
    const bool pressed = held && !controllerNitroHeld_;
    controllerNitroHeld_ = held;
    if (!pressed || !isWorking) return;
    // The nitro key or button fires a charge as the on-screen button does, through the race's
    // rules.
    if (GameManager* race = GameManager::InstanceIfAny()) race->Nitro();
}

// ---------------------------------------------------------------- drive and nitro

void CarController::StopCar() {
    isWorking = false;
    if (mainParticle) mainParticle->Disable();
    if (EngineSoundS) EngineSoundS->Stop();
    AudioManager::Instance()->StopSoundFx();
}

void CarController::ResuameCar() {
    // A dry tank keeps the drive off: only a fuel can gives it back (the race manager sets
    // the tank before it resumes the car), so a pause cannot end the out-of-fuel wait.
    if (const GameManager* race = GameManager::InstanceIfAny(); race && !race->isHasFuel()) return;
    isWorking = true;
    if (engine::AudioSource* sound = EngineSoundS.get(); sound && !sound->isPlaying())
        sound->Play();
}

void CarController::Nitro() {
    if (driveTap && !driveTap->OnNitro()) return;
    AudioManager::Instance()->PlayNitroSound();
    if (engine::ParticleEmitter* flame = nitroEffect.get()) {
        flame->gameObject()->SetActive(false);
        flame->gameObject()->SetActive(true);
        flame->Play(true);
    }
    if (SmoothFollow2D* camera = SmoothFollow2D::OfMainCamera(engine())) camera->Kick();
    // A charge fired while a push runs adds a second push; each lasts its own second.
    isNitro = true;
    nitroStepsLeft_.push_back(NitroSteps());
}
