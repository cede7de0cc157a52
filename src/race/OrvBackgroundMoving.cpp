/*
 * Turns the camera's sideways movement into one running offset per background and writes the
 * resulting positions out each frame. Start takes a snapshot of the placed positions; LateUpdate
 * then measures the camera's velocity, lets Shift update the snapshot and copies it onto the
 * objects, overwriting other changes to their local positions.
 */
#include "race/OrvBackgroundMoving.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

void OrvBackgroundMoving::Start() {
    currentPos.clear();
    xDis.assign(bg.size(), 0);
    // An empty handle still gets an entry, so index i means the same background in all the lists.
    for (auto& handle : bg)
        currentPos.push_back(handle ? handle->transform().localPosition : engine::Vec3{});
    if (engine::GameObject* pivot = pivotBG.get()) pivot->transform().localPosition.x = 0;
    if (engine::Camera* camera = cam.get()) {
        lastCamX_ = camera->transform().position().x;
        hasLast_ = true;
    }
}

void OrvBackgroundMoving::LateUpdate() {
    if (engine::Camera* camera = cam.get()) {
        const float x = camera->transform().position().x;
        const float dt = engine().time().deltaTime;
        const float vx = hasLast_ && dt > 0 ? (x - lastCamX_) / dt : 0;
        lastCamX_ = x;
        hasLast_ = true;
        if (vx != 0) Shift(vx, dt);
    }
    for (size_t i = 0; i < bg.size() && i < currentPos.size(); ++i)
        if (engine::GameObject* background = bg[i].get())
            background->transform().localPosition = currentPos[i];
}

void OrvBackgroundMoving::Shift(float vx, float dt) {
    engine::GameObject* anchor = target.get();
    if (!anchor) return;
    const float anchorX = anchor->transform().position().x;
    for (size_t i = 0; i < bg.size() && i < currentPos.size(); ++i) {
        const float factor = i < speedOverCam.size() ? speedOverCam[i] : 0;
        // With a factor of -0.5, a camera step of 2 m changes the offset by -1 m.
        xDis[i] += vx * factor * dt;
        currentPos[i].x = anchorX + xDis[i];
    }
}
