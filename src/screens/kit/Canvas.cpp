/*
 * Creates canvases and lays out rectangles on them. Both canvas makers share AddCanvas, so they
 * scale alike, and both child makers create the object under its parent before setting its
 * rectangle.
 */
#include "screens/kit/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace kit {

engine::Canvas* AddCanvas(engine::GameObject& object, int sortingOrder) {
    engine::RectTransform::Of(&object);
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    // Expand takes the smaller of the two scale factors: on a 2400x1080 screen that is 1.5, not
    // 1.875, which leaves a canvas of 1600x720 units.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return canvas;
}

engine::GameObject* MakeCanvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
    engine::GameObject* object = engine.CreateObject(name);
    AddCanvas(*object, sortingOrder);
    return object;
}

void Stretch(engine::GameObject* object) {
    engine::RectTransform::Of(object)->Stretch();
}

engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* object = parent->engine().CreateObject(name, parent);
    auto* rect = engine::RectTransform::Of(object);
    // Both anchors are the same point, so sizeDelta is the full size and does not depend on the
    // parent's. Anchor {0.5, 1} with position {0, -40} puts the centre 40 units below the parent's
    // top edge.
    rect->SetAnchors(anchor, anchor);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

engine::GameObject* MakeStretched(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = parent->engine().CreateObject(name, parent);
    Stretch(object);
    return object;
}

}  // namespace kit
