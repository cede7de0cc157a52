/*
 * Samples the car's pose while it drives and gathers the samples into a ghost track. BeforeStep
 * takes one every sampleSteps steps and End adds a closing one. The first pose also fixes where
 * the wheels sit at rest, and later spring values are measured from there. Each pose is built on
 * the one before it, so angles run on without jumps.
 */
#include "replay/TrackBuilder.h"

#include "engine/core/FloatMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "race/CarController.h"

namespace replay {

namespace {

// The place of a wheel in the body's frame.
engine::Vec2 InBodyFrame(const engine::Transform& body, const engine::GameObject* wheel) {
    if (!wheel) return {};
    const engine::Vec2 d = wheel->transform().position().xy() - body.position().xy();
    // Turning by minus the body's angle undoes its rotation: with the body at 90 degrees, a wheel
    // at (0, 1) from it in the world comes out as (1, 0).
    const float a = -body.rotation() * engine::kDegToRad;
    return {d.x * engine::Cos(a) - d.y * engine::Sin(a),
            d.x * engine::Sin(a) + d.y * engine::Cos(a)};
}

// Adds the shortest turn to the running angle, so 350 followed by 10 gives 370 instead of a jump
// back.
float TurnOn(float previous, float now) {
    return previous + engine::DeltaAngle(previous, now);
}

}  // namespace

CarPose PoseOf(const CarController& car, const CarPose* previous, float rearY, float frontY) {
    const engine::Transform& body = car.transform();
    CarPose p;
    p.x = body.position().x;
    p.y = body.position().y;
    const engine::GameObject* rear = car.backWheel.get();
    const engine::GameObject* front = car.frontWheel.get();
    p.rearSpring = InBodyFrame(body, rear).y - rearY;
    p.frontSpring = InBodyFrame(body, front).y - frontY;
    p.angle = body.rotation();
    p.rearTurn = rear ? rear->transform().rotation() : 0;
    p.frontTurn = front ? front->transform().rotation() : 0;
    if (previous) {
        p.angle = TurnOn(previous->angle, p.angle);
        p.rearTurn = TurnOn(previous->rearTurn, p.rearTurn);
        p.frontTurn = TurnOn(previous->frontTurn, p.frontTurn);
    } else {
        p.angle = TurnOn(0, p.angle);  // -180..180 rather than 0..360 at the start
        p.rearTurn = TurnOn(0, p.rearTurn);
        p.frontTurn = TurnOn(0, p.frontTurn);
    }
    return p;
}

void TrackBuilder::BeforeStep(const CarController& car, int step) {
    // Step 0 divides evenly, so the first read of input gives the resting pose.
    if (step % track_.sampleSteps == 0) NotePose(car);
}

void TrackBuilder::End(int endStep, const CarController* car) {
    // The end pose: where the car came to rest (or the last one seen, once the car is gone).
    track_.endStep = endStep;
    if (car) {
        NotePose(*car);
    } else if (!track_.poses.empty()) {
        // Repeating the last pose still gives the track a closing one.
        track_.poses.push_back(track_.poses.back());
    }
}

void TrackBuilder::NotePose(const CarController& car) {
    if (track_.poses.empty()) {
        // The first pose is taken before the first physics step: the wheels hang at rest.
        const engine::Transform& body = car.transform();
        const engine::Vec2 rear = InBodyFrame(body, car.backWheel.get());
        const engine::Vec2 front = InBodyFrame(body, car.frontWheel.get());
        track_.rearX = rear.x;
        track_.rearY = rear.y;
        track_.frontX = front.x;
        track_.frontY = front.y;
    }
    // The pointer looks into the vector that grows on the next line; PoseOf is done with it before
    // push_back can move the poses.
    const CarPose* previous = track_.poses.empty() ? nullptr : &track_.poses.back();
    track_.poses.push_back(PoseOf(car, previous, track_.rearY, track_.frontY));
}

}  // namespace replay
