#include "ads/OrvBannerCanvasPixelBase.h"

#include "ads/OrvTapdaqAdapter.h"
#include "base/OrvGameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kBannerDip = 90;  // the banner's height, density-independent pixels
constexpr float kBaseDpi = 160;   // dots per inch of one density-independent pixel

const OrvTapdaqAdapter* Adapter() {
    OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
    return system ? dynamic_cast<const OrvTapdaqAdapter*>(system->_tapdaqMediatorService) : nullptr;
}

float ScaleOf(const engine::Canvas* canvas) {
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
}
}  // namespace

void OrvBannerCanvasPixelBase::OnEnable() {
    if (!canvasLocal) canvasLocal = gameObject()->GetComponentInParent<engine::Canvas>();
    OrvTapdaqAdapter::onBannerShown.Add(this, &OrvBannerCanvasPixelBase::OnBannerShow);
    // A banner may have come or gone while this canvas was away.
    ApplyCurrent();
}

void OrvBannerCanvasPixelBase::OnDisable() {
    OrvTapdaqAdapter::onBannerShown.Remove(this, &OrvBannerCanvasPixelBase::OnBannerShow);
}

void OrvBannerCanvasPixelBase::Start() {
    ApplyCurrent();
}

void OrvBannerCanvasPixelBase::LateUpdate() {
    // A resized window changes the canvas's scale, and with it the banner's height in units.
    if (shown_ && ScaleOf(canvasLocal.get()) != appliedScale_) OnBannerShow(true);
}

void OrvBannerCanvasPixelBase::ApplyCurrent() {
    const OrvTapdaqAdapter* adapter = Adapter();
    OnBannerShow(adapter && adapter->isBannerShown());
}

float OrvBannerCanvasPixelBase::BannerHeight() const {
    return (dotsPerInch / kBaseDpi) * kBannerDip / ScaleOf(canvasLocal.get());
}

void OrvBannerCanvasPixelBase::OnBannerShow(bool isShow) {
    shown_ = isShow;
    appliedScale_ = ScaleOf(canvasLocal.get());
    const OrvTapdaqAdapter* adapter = Adapter();
    const BannerPosition edge = adapter ? adapter->shownBannerPosition() : BannerPosition::bottom;
    const float h = isShow ? BannerHeight() : 0;
    // A banner placed by its own coordinates leaves no edge to give up.
    if (edge == BannerPosition::top) {
        Apply(0, h);
    } else if (edge == BannerPosition::bottom) {
        Apply(h, 0);
    } else {
        Apply(0, 0);
    }
}

void OrvBannerCanvasPixelBase::Apply(float bottom, float top) {
    for (auto& panel : panels)
        if (engine::RectTransform* rect = panel.get()) {
            rect->SetOffsetMin({0, bottom});
            rect->SetOffsetMax({0, -top});
        }
}
