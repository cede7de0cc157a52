#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/GameCatalog.h"
#include "content/cars/CarArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "race/CarController.h"
#include "race/CarInput.h"
#include "race/DeadTrigger.h"
#include "race/LandingWatch.h"
#include "race/NitroFlame.h"
#include "race/OrvCarBodyCollision.h"
#include "race/OrvCarFlipCounter.h"
#include "race/OrvWheelEffectControler.h"
#include "race/UpgradeLoader.h"

namespace content {

using engine::BoundsOf;
using engine::Box2;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Drawing layers of the car, back to front (the stage's ground sits below 0).
enum Layer : int { kSmoke = 4, kDust = 5, kFlame = 9, kBody = 10, kWheels = 12 };

constexpr float kSpawnClearance = 0.02f;  // metres between the tyres and the ground at spawn
// The steepest ground on which a tyre resting on it still counts as on the ground, degrees. The
// stages' climbs reach 38 degrees; a car that lost its ground probe on one would take itself
// for flying: the motor would stop following the pedals and the air torque would take over.
constexpr float kProbeSlopeDegrees = 48;
constexpr float kCoinReach = 0.35f;       // metres the pickup collector reaches beyond the body
constexpr float kBumperProud = 0.07f;     // metres the tail bumper stands proud of the rear face
constexpr float kEndFaceSlack = 0.01f;    // metres from the end corner still on the end face
constexpr float kRoofDepth = 0.3f;        // metres of the cage's top the roof sensor covers
constexpr float kRoofMargin = 0.06f;      // metres the roof sensor reaches beyond the cage
constexpr float kTailRoofInside = 0.01f;  // metres the tail's roof sensor stops inside the bumper
constexpr float kTailRoofAbove = 0.25f;   // and its bottom above the bumper's middle, in radii

engine::ParticleEmitter* AddDustEmitter(GameObject* root, const char* name, float angle,
                                        float scale) {
    GameObject* object = root->engine().CreateObject(name, root);
    auto* dust = object->AddComponent<engine::ParticleEmitter>();
    dust->texture = CarArt::Puff(root->engine());
    dust->rate = 26;
    dust->lifetime = 0.7f;
    dust->speed = 2.8f * scale;
    dust->angle = angle;
    dust->spread = 45;
    dust->gravity = {0, -2.5f * scale};
    dust->startSize = 0.2f * scale;
    dust->endSize = 0.8f * scale;
    dust->startColor = Color{0.52f, 0.4f, 0.28f, 0.75f};
    dust->endColor = Color{0.74f, 0.64f, 0.5f, 0};
    dust->shapeRadius = 0.08f * scale;
    dust->playOnAwake = false;
    dust->sortingOrder = kDust;
    dust->seed = 7;
    return dust;
}

// A dust set at one wheel: an emitter behind it and one before it, around a contact point that
// rides on the body below the wheel's anchor.
OrvWheelEffectControler* AddWheelDust(GameObject* root, GameObject* body, const char* name,
                                      Vec2 anchor, float radius, float scale) {
    engine::Engine& engine = root->engine();
    GameObject* contact = engine.CreateObject(std::string(name) + "Contact", body);
    contact->transform().localPosition = {anchor.x, anchor.y - radius, 0};
    GameObject* holder = engine.CreateObject(name, root);
    auto* controller = holder->AddComponent<OrvWheelEffectControler>();
    OrvWheelEffectItem item;
    item.partLeft = AddDustEmitter(holder, "DustLeft", 150, scale)->gameObject();
    item.partRight = AddDustEmitter(holder, "DustRight", 30, scale)->gameObject();
    item.point = contact;
    item.radius = radius;
    controller->items.push_back(item);
    return controller;
}

engine::ParticleEmitter* AddSmoke(GameObject* body, Vec2 at, float scale) {
    GameObject* pipe = body->engine().CreateObject("Exhaust", body);
    pipe->transform().localPosition = at;
    auto* smoke = pipe->AddComponent<engine::ParticleEmitter>();
    smoke->texture = CarArt::Puff(body->engine());
    smoke->rate = 10;
    smoke->lifetime = 1.1f;
    smoke->speed = 0.8f * scale;
    smoke->angle = 170;
    smoke->spread = 30;
    smoke->gravity = {0, 0.7f * scale};
    smoke->startSize = 0.12f * scale;
    smoke->endSize = 0.6f * scale;
    smoke->startColor = Color{0.5f, 0.52f, 0.56f, 0.55f};
    smoke->endColor = Color{0.85f, 0.86f, 0.9f, 0};
    smoke->sortingOrder = kSmoke;
    smoke->seed = 3;
    return smoke;
}

engine::ParticleEmitter* AddNitroFlame(GameObject* body, Vec2 at, float scale) {
    GameObject* nozzle = body->engine().CreateObject("NitroFlame", body);
    nozzle->transform().localPosition = at;
    auto* flame = nozzle->AddComponent<engine::ParticleEmitter>();
    flame->texture = CarArt::Puff(body->engine());
    flame->rate = 70;
    flame->lifetime = 0.3f;
    flame->speed = 5 * scale;
    flame->angle = 180;
    flame->spread = 16;
    flame->startSize = 0.34f * scale;
    flame->endSize = 0.08f * scale;
    flame->startColor = Color{1, 0.93f, 0.55f, 0.95f};
    flame->endColor = Color{1, 0.3f, 0.05f, 0};
    flame->loop = false;
    flame->duration = 1;
    flame->playOnAwake = false;
    flame->sortingOrder = kFlame;
    flame->seed = 11;
    return flame;
}

// The tongue of fire out of the tail while a push runs, its root at the nozzle; the sparks
// of AddNitroFlame fly out of it.
void AddNitroFire(GameObject* nozzle, CarController* car, float scale) {
    GameObject* fire = nozzle->engine().CreateObject("NitroFire", nozzle);
    fire->transform().localPosition = {0.15f * scale, 0, 0};
    auto* picture = engine::SpriteRenderer::Add(fire, CarArt::NitroFlame(nozzle->engine()),
                                                {3.0f * scale, 1.15f * scale}, kFlame, {1, 0.5f});
    picture->SetEnabled(false);
    auto* look = nozzle->AddComponent<NitroFlame>();
    look->car = car;
    look->flame = picture;
}

// The ground probe's radius (the car casts it as far as its radius straight down from the wheel
// centre): a circle of radius r swept r down finds ground sloping at a that touches a tyre of
// radius R when R - r <= r cos a. On flat ground it then reaches R (1 - cos a) / (1 + cos a)
// below the tyre, a fifth of the radius.
float ProbeRadius(float tyreRadius) {
    return tyreRadius / (1 + engine::Cos(kProbeSlopeDegrees * engine::kDegToRad));
}

GameObject* AddWheel(GameObject* root, const char* name, Vec2 at, const CarInfo& car) {
    GameObject* wheel = root->engine().CreateObject(name, root);
    wheel->transform().localPosition = at;
    auto* tyre = wheel->AddComponent<engine::CircleCollider2D>();
    tyre->radius = car.wheels.radius;
    tyre->friction = car.wheels.friction;
    wheel->AddComponent<engine::Rigidbody2D>()->SetMass(car.wheels.mass);
    const float d = 2 * car.wheels.radius;
    engine::SpriteRenderer::Add(wheel, CarArt::Wheel(root->engine(), car), {d, d}, kWheels);
    return wheel;
}

engine::WheelJoint2D* AddAxle(GameObject* body, GameObject* wheel, Vec2 anchor,
                              const CarInfo& car) {
    auto* joint = body->AddComponent<engine::WheelJoint2D>();
    joint->anchor = anchor;
    joint->SetConnectedBody(wheel->GetComponent<engine::Rigidbody2D>());
    joint->SetSuspension({car.wheels.damping, car.wheels.frequency, 90});
    return joint;
}

GameObject* AddBoxTrigger(GameObject* body, const char* name, const char* tag, Box2 box) {
    GameObject* object = body->engine().CreateObject(name, body);
    object->tag = tag;
    object->transform().localPosition = (box.min + box.max) * 0.5f;
    auto* trigger = object->AddComponent<engine::BoxCollider2D>();
    trigger->size = box.max - box.min;
    trigger->isTrigger = true;
    return object;
}

// The flat face at one end of the chassis outline: its x and the heights of its two corners.
struct EndFace {
    float x = 0;
    float low = 0;
    float high = 0;
};

EndFace EndFaceOf(const CarInfo& car, bool rear) {
    const Box2 box = BoundsOf(car.bodyShape);
    EndFace face{rear ? box.min.x : box.max.x, box.max.y, box.min.y};
    for (Vec2 p : car.bodyShape) {
        if (std::fabs(p.x - face.x) > kEndFaceSlack) continue;
        face.low = std::min(face.low, p.y);
        face.high = std::max(face.high, p.y);
    }
    return face;
}

// The circle through an end face's two corners that stands kBumperProud (scaled) proud of it.
struct Bumper {
    Vec2 centre;
    float radius = 0;
};

Bumper BumperOf(const CarInfo& car, bool rear) {
    const EndFace face = EndFaceOf(car, rear);
    const float half = (face.high - face.low) / 2;
    const float proud = kBumperProud * CarArt::Scale(car);
    const float inset = (half * half - proud * proud) / (2 * proud);
    return {{rear ? face.x + inset : face.x - inset, (face.low + face.high) / 2}, inset + proud};
}

// Round bumpers over the flat end faces of the chassis, just proud of their corners: a car that
// rears up (or tips onto its nose) meets the ground with a curve, so it can tip back onto its
// wheels or over onto its roof, but it cannot come to rest standing on its tail or its nose.
void AddBumper(GameObject* body, const CarInfo& car, bool rear) {
    const Bumper round = BumperOf(car, rear);
    auto* bumper = body->AddComponent<engine::CircleCollider2D>();
    bumper->offset = round.centre;
    bumper->radius = round.radius;
    bumper->friction = 0.5f;
    bumper->density = 0.2f;
}

// A roof sensor over the tail above its bumper's middle, up to the main roof sensor and in to
// the cage: a car past the vertical, resting on the top of its tail or leaning back on the rear
// of its cage, has gone over backwards and lies on its roof as far as the race is concerned
// (held up on its tail with the gas, it would otherwise stay there until the tank ran dry).
// Short of the vertical the bumper meets the ground below its middle; the sensor starts a
// quarter of the bumper's radius above it and its outer side stops just inside the bumper's
// reach, so a wheelie dragging its tail leaves it clear and a car leaning 10 degrees past the
// vertical touches it.
void AddTailRoof(GameObject* body, const CarInfo& car, Box2 cage, float roofBottom) {
    const Bumper round = BumperOf(car, true);
    const EndFace face = EndFaceOf(car, true);
    const float outer = round.centre.x - round.radius + kTailRoofInside * CarArt::Scale(car);
    const float inner = std::max(face.x + round.radius, cage.min.x);
    const float top = std::max(roofBottom, face.high + kRoofMargin * CarArt::Scale(car));
    const float bottom = round.centre.y + kTailRoofAbove * round.radius;
    GameObject* roof = AddBoxTrigger(body, "RoofTail", "Untagged", {{outer, bottom}, {inner, top}});
    roof->AddComponent<DeadTrigger>();
}

// The chassis, the cage over the cockpit, and the sensors and markers riding on the body.
GameObject* BuildBody(GameObject& root, const CarInfo& car, float height) {
    engine::Engine& engine = root.engine();
    GameObject* body = engine.CreateObject("Body", &root);
    body->tag = "Player";
    body->transform().localPosition = {0, height, 0};
    auto* chassis = body->AddComponent<engine::PolygonCollider2D>();
    chassis->points = car.bodyShape;
    chassis->friction = 0.5f;
    body->AddComponent<engine::Rigidbody2D>()->SetMass(car.bodyMass);
    const CarPicture picture = CarArt::Body(engine, car);
    engine::SpriteRenderer::Add(body, picture.texture, picture.size, kBody, picture.pivot);

    const std::vector<Vec2> cage = CarArt::CageOutline(car);
    // The cage is the body's second solid collider, so landing on it counts as the body
    // touching the ground.
    auto* cageCollider = body->AddComponent<engine::PolygonCollider2D>();
    cageCollider->points = cage;
    cageCollider->friction = 0.6f;
    cageCollider->density = 0.2f;

    AddBumper(body, car, true);
    AddBumper(body, car, false);

    const Box2 chassisBox = BoundsOf(car.bodyShape);
    const Box2 cageBox = BoundsOf(cage);
    // The roof sensor covers the whole top of the cage, its corners included: a car lying on
    // its back propped on a corner of the cage is on its roof.
    const float roofDepth = kRoofDepth * CarArt::Scale(car);
    const float roofMargin = kRoofMargin * CarArt::Scale(car);
    GameObject* roof = AddBoxTrigger(body, "Roof", "Untagged",
                                     {{cageBox.min.x - roofMargin, cageBox.max.y - roofDepth},
                                      {cageBox.max.x + roofMargin, cageBox.max.y + roofMargin}});
    roof->AddComponent<DeadTrigger>();
    AddTailRoof(body, car, cageBox, cageBox.max.y - roofDepth);
    const float reach = kCoinReach * CarArt::Scale(car);
    AddBoxTrigger(body, "Collector", "CoinTrigger",
                  {{chassisBox.min.x - reach, chassisBox.min.y - car.wheels.radius},
                   {chassisBox.max.x + reach, cageBox.max.y + reach}});
    auto* gate = body->AddComponent<engine::Collider3D>();
    gate->center = {(chassisBox.min.x + chassisBox.max.x) / 2,
                    (chassisBox.min.y + cageBox.max.y) / 2, 0};
    gate->size = {chassisBox.max.x - chassisBox.min.x, cageBox.max.y - chassisBox.min.y, 2};

    GameObject* marker = engine.CreateObject("CenterOfMass", body);
    marker->transform().localPosition = car.centerOfMass;

    auto* sound = body->AddComponent<engine::AudioSource>();
    sound->clip = engine::SynthClips::EngineLoop();
    sound->loop = true;
    sound->volume = 0;  // the car fades it in when it starts
    sound->playOnAwake = true;
    return body;
}

}  // namespace

void BuildCar(GameObject& root, const CarInfo& car) {
    const float lowestAnchor = std::min(car.wheels.rear.y, car.wheels.front.y);
    const float height = car.wheels.radius - lowestAnchor + kSpawnClearance;
    GameObject* body = BuildBody(root, car, height);
    GameObject* rear =
        AddWheel(&root, "RearWheel", {car.wheels.rear.x, height + car.wheels.rear.y}, car);
    GameObject* front =
        AddWheel(&root, "FrontWheel", {car.wheels.front.x, height + car.wheels.front.y}, car);
    engine::WheelJoint2D* drive = AddAxle(body, rear, car.wheels.rear, car);
    drive->SetUseMotor(true);
    drive->SetMotor({0, car.motorTorque});
    AddAxle(body, front, car.wheels.front, car);

    auto* controller = body->AddComponent<CarController>();
    controller->centerOfMass = body->Find("CenterOfMass");
    controller->motorWheel = drive;
    controller->backWheel = rear;
    controller->frontWheel = front;
    controller->groundDistance = ProbeRadius(car.wheels.radius);
    const float scale = CarArt::Scale(car);
    controller->mainParticle =
        AddWheelDust(&root, body, "RearDust", car.wheels.rear, car.wheels.radius, scale);
    controller->subParticle =
        AddWheelDust(&root, body, "FrontDust", car.wheels.front, car.wheels.radius, scale);
    controller->useSmoke = true;
    controller->smoke = AddSmoke(body, CarArt::Exhaust(car), scale);
    const Box2 chassisBox = BoundsOf(car.bodyShape);
    controller->nitroEffect = AddNitroFlame(
        body, {chassisBox.min.x - 0.1f * scale, (chassisBox.min.y + chassisBox.max.y) / 2}, scale);
    controller->nitroThrust = car.nitroThrust;
    AddNitroFire(controller->nitroEffect->gameObject(), controller, scale);

    auto* upgrades = root.AddComponent<UpgradeLoader>();
    upgrades->carID = car.id;
    upgrades->carController = controller;
    upgrades->engineUpgrade = car.engineUpgrade;
    upgrades->speedUpgrade = car.speedUpgrade;
    upgrades->rotateUpgrade = car.rotateUpgrade;
    upgrades->rotateBalanceUpgrade = car.rotateBalanceUpgrade;
    upgrades->fuelUpgrade = car.fuelUpgrade;
    root.AddComponent<CarInput>()->carController = controller;
    body->AddComponent<OrvCarBodyCollision>()->carController = controller;
    root.AddComponent<OrvCarFlipCounter>()->car = controller;
    root.AddComponent<LandingWatch>()->car = controller;
}

void RegisterCarTemplates(engine::Engine& engine) {
    for (const CarInfo& car : GameCatalog::Get().cars())
        engine.RegisterTemplate(kCarTemplatePrefix + std::to_string(car.id),
                                [car](GameObject& root) { BuildCar(root, car); });
}

}  // namespace content
