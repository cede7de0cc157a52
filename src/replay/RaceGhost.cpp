/*
 * Drives a see-through copy of the car along a recorded track beside the player. PollEvents waits
 * until the scene has a race and its car, then lets Start choose a track, copy the pictures and
 * set the first pose. From then on FixedStep advances the step count, and Animate has Place turn
 * that count into positions for the body and wheels. OnSceneUnloaded clears the per-scene state so
 * that the next race is looked at afresh.
 */
#include "replay/RaceGhost.h"

#include <cmath>

#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/log.h"
#include "platform/services.h"
#include "race/CarController.h"
#include "race/GameManager.h"
#include "replay/ReplayStore.h"
#include "screens/settings/GhostButton.h"

namespace replay {

namespace {

constexpr engine::Color kTint{0.78f, 0.9f, 1, RaceGhost::kAlpha};
// Behind the player's car (its body is drawn at 10, its wheels at 12), over the ground.
constexpr int kBodyOrder = 7;
constexpr int kWheelOrder = 8;

// A see-through copy of the picture on from, on a new object named name.
engine::GameObject* CopyPicture(engine::Engine& engine, const engine::GameObject* from,
                                const std::string& name, int order) {
    // Null when the source object or its sprite renderer is missing; callers must check.
    const auto* picture = from ? from->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!picture) return nullptr;
    engine::GameObject* object = engine.CreateObject(name);
    auto* copy = object->AddComponent<engine::SpriteRenderer>();
    copy->sprite = picture->sprite;
    copy->flipX = picture->flipX;
    copy->flipY = picture->flipY;
    copy->color = kTint;
    copy->sortingOrder = order;
    object->transform().localScale = from->transform().localScale;
    return object;
}

// Turns v counter-clockwise about the origin: {1, 0} by 90 degrees gives {0, 1}.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {v.x * engine::Cos(a) - v.y * engine::Sin(a),
            v.x * engine::Sin(a) + v.y * engine::Cos(a)};
}

}  // namespace

RaceGhost::RaceGhost(std::function<bool()> suppressed) : suppressed_(std::move(suppressed)) {}

// Replaces a record armed before. TrackFor reads it when a ghost starts, so a race already looked
// at keeps the ghost it has.
void RaceGhost::RaceAgainst(GhostTrack track, int stage, int car, std::string holder) {
    record_ = Record{std::move(track), stage, car, std::move(holder)};
}

void RaceGhost::PollEvents(engine::Engine& engine) {
    // Comes before the early returns, which would skip it in a scene without a race.
    if (record_ && engine.activeSceneName() == "Home") record_.reset();
    if (looked_ || !GameManager::InstanceIfAny()) return;  // no race in this scene (yet)
    CarController* car = engine.FindObjectOfType<CarController>();
    // looked_ is still false here, so the next poll tries again.
    if (!car) return;
    looked_ = true;  // one look per scene: the settings do not change during a race
    // With looked_ already set, a refusal from here on lasts until the scene is unloaded.
    if (suppressed_ && suppressed_()) return;
    if (!GhostButton::GhostsEnabled() || !platform::Services::HasCurrent()) return;
    Start(engine, *car);
}

void RaceGhost::Start(engine::Engine& engine, CarController& car) {
    const OrvGameData& data = *OrvGameData::Instance();
    const int carId = data.carSelect(), stage = GameManager::RacingStage();
    std::string said;
    track_ = TrackFor(carId, stage, said);
    if (!track_) return;
    body_ = CopyPicture(engine, car.gameObject(), "GhostBody", kBodyOrder);
    rear_ = CopyPicture(engine, car.backWheel.get(), "GhostRearWheel", kWheelOrder);
    front_ = CopyPicture(engine, car.frontWheel.get(), "GhostFrontWheel", kWheelOrder);
    // Place moves the body unchecked but skips a missing wheel, so only a missing body calls the
    // ghost off.
    if (!body_) {
        track_.reset();
        return;
    }
    car_ = &car;
    steps_ = 0;
    Place();
    platform::Log::Debug("RaceGhost: " + said + " drives beside you");
}

std::optional<GhostTrack> RaceGhost::TrackFor(int car, int stage, std::string& said) {
    const std::string which =
        "of car " + std::to_string(car) + " on stage " + std::to_string(stage);
    // Both car and stage must match; otherwise the best run is used and the record stays armed.
    if (record_ && record_->car == car && record_->stage == stage) {
        said = "the record " + which + " (" + record_->holder + ")";
        // Returns a copy, leaving the record whole for the next race.
        return record_->track;
    }
    std::string why;
    std::optional<GhostTrack> best =
        ReadBestGhost(platform::Services::Current().dataDir(), car, stage, &why);
    // No best run yet, or one kept before ghosts were: the quiet cases.
    if (!best &&
        (why.find("refused") != std::string::npos || why.find("another run") != std::string::npos))
        platform::Log::Debug("RaceGhost: no ghost: " + why);
    said = "the best run " + which;
    return best;
}

void RaceGhost::FixedStep(engine::Engine&, float) {
    // The ghost keeps step with the car: one pose a physics step the car has driven.
    if (track_ && car_) ++steps_;
}

void RaceGhost::Animate(engine::Engine&) {
    if (track_ && body_) Place();
}

// Needs track_ and body_ set, as it uses both unchecked.
void RaceGhost::Place() {
    // With a sample every 5 steps, step 7 is eased between poses[1] and poses[2].
    const std::optional<CarPose> pose = track_->At(steps_);
    if (!pose) return;
    const engine::Vec2 at{pose->x, pose->y};
    const float z = car_ ? car_->transform().position().z : 0;
    body_->transform().SetPosition({at.x, at.y, z});
    body_->transform().SetRotation(pose->angle);
    const auto wheel = [&](const engine::Weak<engine::GameObject>& object, float x, float y,
                           float spring, float turn) {
        if (!object) return;
        // The spring shifts the wheel along the body's own y axis before the turn. With rest place
        // {1, -0.5}, spring 0.1 and the body at {10, 2} turned 90 degrees, {1, -0.4} becomes {0.4,
        // 1} and the wheel lands at {10.4, 3}.
        const engine::Vec2 p = at + Turned({x, y + spring}, pose->angle);
        object->transform().SetPosition({p.x, p.y, z});
        object->transform().SetRotation(turn);
    };
    wheel(rear_, track_->rearX, track_->rearY, pose->rearSpring, pose->rearTurn);
    wheel(front_, track_->frontX, track_->frontY, pose->frontSpring, pose->frontTurn);
}

// Leaves record_ alone, so an armed record outlasts the change from one race to the next.
void RaceGhost::OnSceneUnloaded(engine::Engine&) {
    looked_ = false;
    car_ = nullptr;
    track_.reset();
    body_ = rear_ = front_ = nullptr;
    steps_ = 0;
}

}  // namespace replay
