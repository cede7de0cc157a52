/*
 * Passes each call on to the sets in list order. Initialize has to run before the first show,
 * since the sets take their emitters and offsets from it.
 */
#include "race/OrvWheelEffectControler.h"

void OrvWheelEffectControler::Initialize() {
    for (OrvWheelEffectItem& item : items) item.Initialize();
}

void OrvWheelEffectControler::ShowLeft() {
    for (OrvWheelEffectItem& item : items) item.ShowLeft();
}

void OrvWheelEffectControler::ShowRight() {
    for (OrvWheelEffectItem& item : items) item.ShowRight();
}

void OrvWheelEffectControler::Disable() {
    for (OrvWheelEffectItem& item : items) item.Disable();
}

void OrvWheelEffectControler::LateUpdate() {
    for (OrvWheelEffectItem& item : items) item.FollowPoint();
}
