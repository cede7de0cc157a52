/*
 * Plays at most one of the two emitters at a time and carries both along with the wheel. The show
 * calls may repeat freely, because Start and Halt act only when the emitter is not yet in the
 * wanted state.
 */
#include "race/OrvWheelEffectItem.h"

namespace {

void Start(engine::ParticleEmitter* emitter) {
    if (emitter && !emitter->isPlaying()) emitter->Play();
}

void Halt(engine::ParticleEmitter* emitter) {
    if (emitter && emitter->isPlaying()) emitter->Stop();
}

engine::ParticleEmitter* EmitterOf(const engine::Weak<engine::GameObject>& part) {
    return part ? part->GetComponent<engine::ParticleEmitter>() : nullptr;
}

}  // namespace

void OrvWheelEffectItem::Initialize() {
    emissionLeft = EmitterOf(partLeft);
    emissionRight = EmitterOf(partRight);
    // A radius of 0.4 gives (0.4, -0.1, 0): FollowPoint subtracts it for the left part and adds it
    // for the right.
    padingPoint = {radius, -radius / 4, 0};
}

void OrvWheelEffectItem::ShowLeft() {
    Start(emissionLeft.get());
    Halt(emissionRight.get());
}

void OrvWheelEffectItem::ShowRight() {
    Start(emissionRight.get());
    Halt(emissionLeft.get());
}

void OrvWheelEffectItem::Disable() {
    Halt(emissionLeft.get());
    Halt(emissionRight.get());
}

void OrvWheelEffectItem::FollowPoint() {
    if (!point) return;
    const engine::Vec3 at = point->transform().position();
    if (partLeft) partLeft->transform().SetPosition(at - padingPoint);
    if (partRight) partRight->transform().SetPosition(at + padingPoint);
}
