/*
 * One-shot set-up run in Awake: with the camera or scaler reference empty the resolution stays as
 * it was, and the component still destroys itself.
 */
#include "screens/stack/OrvCanvasScaleReference.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

void OrvCanvasScaleReference::Awake() {
    engine::Camera* camera = cam.get();
    engine::CanvasScaler* scaler = canvasScaler.get();
    if (camera && scaler && camera->aspect() <= 1.5f) scaler->referenceResolution = {640, 1400};
    engine().Destroy(this);
}
