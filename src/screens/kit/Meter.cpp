/*
 * Builds a gauge from three nested rectangles: a rounded track, an inset area stretched over it,
 * and a fill covering a share of that area. The value is kept only in the fill's right anchor, so
 * the returned fill is all a caller needs to move the gauge later.
 */
#include "screens/kit/Meter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/kit/Canvas.h"
#include "screens/kit/Palette.h"
#include "screens/kit/Panels.h"

namespace kit {

namespace {
// The fill sits this far inside the track all round, canvas units.
constexpr float kInset = 2;
}  // namespace

engine::Image* MakeMeter(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         float value) {
    engine::Image* track =
        MakePanel(parent, name, anchor, position, size, palette::kRowBack, size.y / 2);
    track->raycastTarget = false;
    engine::GameObject* area = MakeStretched(track->gameObject(), "FillArea");
    auto* areaRect = engine::RectTransform::Of(area);
    areaRect->SetOffsetMin({kInset, kInset});
    areaRect->SetOffsetMax({-kInset, -kInset});
    // The radius shrinks by the inset so both curves share a centre: a track 20 high has radius
    // 10, its fill 8.
    engine::Image* fill = MakeFill(area, "Fill", color, size.y / 2 - kInset);
    SetMeter(fill, value);
    return fill;
}

void SetMeter(engine::Image* fill, float value) {
    auto* rect = engine::RectTransform::Of(fill->gameObject());
    // Anchors are fractions of the inset area: 0.25 puts the right edge a quarter of the way
    // across.
    rect->SetAnchors({0, 0}, {std::clamp(value, 0.0f, 1.0f), 1});
    // With zero offsets the fill's width comes from its anchors alone.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace kit
