/*
 * Shifts background layers by a share of the camera's horizontal movement and draws an
 * elapsed-time text over the screen. LateUpdate measures the camera's step, moves the layers and
 * refreshes msgShow; DrawOverlay turns that text into a texture and draws it. The text freezes
 * once this object's own local x reaches maxPos, while the layers go on moving.
 */
#include "race/OrthoParallax.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiModule.h"

namespace {
constexpr int kReadoutOrder = 1000;  // over every canvas
constexpr float kReadoutMargin = 8;  // pixels from the screen's edges
}  // namespace

std::string OrthoParallax::FormatElapsed(float seconds) {
    // Negative time counts as zero and a started second as a whole one: 61.2 becomes 62 and reads
    // "01:02".
    const long whole = static_cast<long>(std::ceil(std::max(0.0f, seconds)));
    char text[64];
    std::snprintf(text, sizeof text, "Max Time spend : %02ld:%02ld", whole / 60, whole % 60);
    return text;
}

void OrthoParallax::Start() {
    timeStart = engine().time().levelLoadTime;
    if (engine::Camera* camera = cam.get()) {
        lastCamX_ = camera->transform().position().x;
        hasLast_ = true;
    }
}

void OrthoParallax::LateUpdate() {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const float x = camera->transform().position().x;
    const float dt = engine().time().deltaTime;
    // With no earlier position the step is zero, so the layers do not jump by the camera's whole
    // x.
    const float dx = hasLast_ ? x - lastCamX_ : 0;
    lastCamX_ = x;
    hasLast_ = true;
    const float vx = dt > 0 ? dx / dt : 0;
    // A still camera or a zero deltaTime ends the frame here, so the time text is not refreshed
    // either.
    if (vx == 0) return;
    MoveLayers(vx * dt);
    UpdateReadout();
}

void OrthoParallax::MoveLayers(float cameraMove) {
    // With speedOverCam 0.5, a camera move of 10 shifts the layer's objects by 5.
    for (BGLayer& layer : BGLayers)
        for (auto& handle : layer.bgs)
            if (engine::GameObject* bg = handle.get())
                bg->transform().localPosition.x += cameraMove * layer.speedOverCam;
}

void OrthoParallax::UpdateReadout() {
    if (isShowTime) return;
    if (transform().localPosition.x >= maxPos) {
        isShowTime = true;  // the text keeps the time of the last frame before maxPos
        return;
    }
    msgShow = FormatElapsed(static_cast<float>(engine().time().time - timeStart));
}

void OrthoParallax::OnEnable() {
    // Kept until OnDisable, so that Unregister goes to the renderer that took the registration.
    renderer_ = engine::Renderer::Of(engine());
    if (renderer_) renderer_->Register(static_cast<engine::OverlayDrawable*>(this));
}

void OrthoParallax::OnDisable() {
    if (renderer_) renderer_->Unregister(static_cast<engine::OverlayDrawable*>(this));
    renderer_ = nullptr;
}

int OrthoParallax::OverlayOrder() const {
    return kReadoutOrder;
}

bool OrthoParallax::Visible() const {
    return isAllowShowTime && !msgShow.empty() && isActiveAndEnabled();
}

void OrthoParallax::DrawOverlay(engine::RenderBackend& backend) {
    engine::UiModule* ui = engine::UiModule::Of(engine());
    if (!ui) return;
    const engine::Vec2 screen = backend.OutputSize();
    // Text size follows the screen height in whole pixels: 1080 gives 2160 / 90 = 24.
    const int size = 2 * static_cast<int>(screen.y) / 90;
    // Rendering text is repeated only for a new text or size, or while no texture exists, so a
    // failed render is tried again on the next draw.
    if (!texture_ || drawnText_ != msgShow || drawnSize_ != size) {
        engine::TextBitmap bitmap;
        engine::TextRequest request;
        request.text = msgShow;
        request.pixelSize = size;
        texture_ = ui->fonts().Render(request, bitmap)
                       ? std::make_shared<engine::Texture>(bitmap.width, bitmap.height,
                                                           std::move(bitmap.rgba))
                       : nullptr;
        drawnText_ = msgShow;
        drawnSize_ = size;
    }
    if (!texture_) return;
    const float w = static_cast<float>(texture_->width()),
                h = static_cast<float>(texture_->height());
    // Anchored by its right edge: a 200 pixel text on a 1920 pixel screen starts at 1712.
    const float x = screen.x - w - kReadoutMargin, y = kReadoutMargin;
    const engine::Color white{1, 1, 1, 1};
    const engine::Vertex quad[4] = {{{x, y}, white, {0, 0}},
                                    {{x + w, y}, white, {1, 0}},
                                    {{x + w, y + h}, white, {1, 1}},
                                    {{x, y + h}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend.DrawGeometry(texture_->HandleFor(backend), quad, indices);
}
