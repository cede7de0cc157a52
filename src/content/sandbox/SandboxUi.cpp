// The sandbox's demo canvas, laid out for 1280x720 and scaled to the window: a title, a
// button that bounces when tapped, a strip of coloured cards that scrolls with inertia, and a
// slider with its value.
#include "content/sandbox/SandboxUi.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace content {

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr int kCardCount = 12;
const Color kPanel{0.08f, 0.1f, 0.16f, 0.72f};

// With both anchors on one point, sizeDelta is the element's actual size and position its offset
// from that point of the parent; were the anchors apart, sizeDelta would be added to the distance
// between them.
RectTransform* Element(Engine& engine, GameObject* parent, const std::string& name, Vec2 anchor,
                       Vec2 position, Vec2 size) {
    GameObject* o = engine.CreateObject(name, parent);
    RectTransform* rt = RectTransform::Of(o);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// Sliced stretches the sprite's middle and leaves the corners alone, so a radius looks the same on
// panels of different sizes. The image is returned because several callers switch its
// raycastTarget off.
engine::Image* RoundedImage(Engine& engine, RectTransform* rt, Color color, float radius) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::UiSprites::RoundedRect(engine, radius);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    return image;
}

engine::Text* Label(Engine& engine, GameObject* parent, const std::string& name,
                    const std::string& text, int size, bool bold) {
    GameObject* o = engine.CreateObject(name, parent);
    RectTransform::Of(o)->Stretch();
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The text lies over its whole parent, so it must let taps through to the button or card
    // below.
    label->raycastTarget = false;
    return label;
}

// Turns a hue from 0 to 1 into a colour with channels between 0.3 and 0.92. At 0 the values of k
// are 5, 3 and 1, which give (0.92, 0.3, 0.3), a red; at 1/3 they are 1, 5 and 3, which give a
// green.
Color Hue(float h) {
    auto channel = [h](float shift) {
        const float k = std::fmod(h * 6 + shift, 6.0f);
        return 0.92f - 0.62f * std::fmax(0.0f, std::fmin(std::fmin(k, 4 - k), 1.0f));
    };
    return {channel(5), channel(3), channel(1), 1};
}

// Up in 0.1 s, then an elastic settle in 0.6 s, on real time so it also plays while paused.
void Bounce(Engine& engine, GameObject* button) {
    engine::Tween* tween = engine::Tween::Of(engine);
    // Without a tween system the tap is still counted, just not animated.
    if (!tween) return;
    // A tap during a bounce would otherwise leave two tweens setting the same scale.
    tween->CancelAll(button);
    tween->ScaleTo(button, {1.3f, 1.3f, 1.3f}, 0.1f)
        .SetEase(engine::Ease::QuadOut)
        .SetIgnoreTimeScale(true)
        .SetOnComplete([tween, button] {
            // Started when the first tween completes, so the two don't overlap. The callback holds
            // plain pointers, so tween and button must still exist when it runs.
            tween->ScaleTo(button, {1, 1, 1}, 0.6f)
                .SetEase(engine::Ease::ElasticOut)
                .SetIgnoreTimeScale(true);
        });
}

void BuildTitle(Engine& engine, GameObject* canvas) {
    RectTransform* title = Element(engine, canvas, "Title", {0.5f, 1}, {0, -46}, {520, 60});
    RoundedImage(engine, title, kPanel, 18)->raycastTarget = false;
    Label(engine, title->gameObject(), "TitleText", "Hill Dash · engine sandbox", 28, true);
}

void BuildBounceButton(Engine& engine, GameObject* canvas) {
    RectTransform* rt = Element(engine, canvas, "BtnBounce", {0, 1}, {120, -60}, {180, 64});
    RoundedImage(engine, rt, Color::Rgb(255, 150, 40), 22);
    Label(engine, rt->gameObject(), "Label", "Bounce!", 28, true);
    RectTransform* countRect = Element(engine, canvas, "TapCount", {0, 1}, {120, -116}, {130, 30});
    RoundedImage(engine, countRect, kPanel, 12)->raycastTarget = false;
    engine::Text* count = Label(engine, countRect->gameObject(), "Text", "Taps: 0", 20, false);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    GameObject* object = rt->gameObject();
    // Lives on after this function returns, held by the listener; copies of the lambda share one
    // count, and through the pointer it can be raised without making the lambda mutable.
    auto taps = std::make_shared<int>(0);
    button->onClick.AddListener(button, [&engine, object, count, taps] {
        count->text = "Taps: " + std::to_string(++*taps);
        Bounce(engine, object);
    });
}

void BuildCardStrip(Engine& engine, GameObject* canvas) {
    RectTransform* view = Element(engine, canvas, "CardStrip", {0.5f, 0}, {0, 96}, {780, 150});
    // Not taken out of raycasts like the title's panel, so a drag that begins in a gap between
    // cards can still land on the strip.
    RoundedImage(engine, view, kPanel, 20);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;

    const Vec2 cell{120, 116};
    const float gap = 16;
    GameObject* contentObject = engine.CreateObject("Content", view->gameObject());
    RectTransform* content = RectTransform::Of(contentObject);
    content->anchorMin = {0, 0};
    // Spans the view's full height at its left edge, which is why the height in sizeDelta is 0;
    // the pivot on the left makes the width extend rightwards.
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    // 12 * (120 + 16) + 16 = 1648, which leaves a gap before the first card and after the last;
    // the view shows 780 of it, so 868 remain to scroll. The grid's left padding is the leading
    // gap counted here.
    content->sizeDelta = {kCardCount * (cell.x + gap) + gap, 0};
    content->SetAnchoredPosition({0, 0});
    auto* grid = contentObject->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {gap, 0};
    grid->padding.left = gap;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = engine::TextAnchor::MiddleLeft;
    for (int i = 0; i < kCardCount; ++i) {
        RectTransform* card =
            Element(engine, contentObject, "Card" + std::to_string(i + 1), {0, 1}, {}, cell);
        // Steps of a twelfth, ending at 11/12, so the last card doesn't repeat the first one's
        // red.
        RoundedImage(engine, card, Hue(static_cast<float>(i) / kCardCount), 16);
        Label(engine, card->gameObject(), "Number", std::to_string(i + 1), 40, true)->color = {
            1, 1, 1, 0.95f};
    }
    scroll->content = content;
}

void BuildSlider(Engine& engine, GameObject* canvas) {
    RectTransform* bar = Element(engine, canvas, "DemoSlider", {1, 1}, {-190, -52}, {300, 22});
    RoundedImage(engine, bar, Color{0.1f, 0.12f, 0.18f, 0.85f}, 11);
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    RectTransform* area = Element(engine, bar->gameObject(), "FillArea", {0, 0}, {}, {});
    area->Stretch();
    RectTransform* fill = Element(engine, area->gameObject(), "Fill", {0, 0}, {}, {0, 0});
    RoundedImage(engine, fill, Color::Rgb(90, 200, 90), 11)->raycastTarget = false;
    // The slider stretches the handle over the bar's height; it grows 14 beyond it into a disc.
    RectTransform* handle = Element(engine, area->gameObject(), "Handle", {0, 0.5f}, {}, {36, 14});
    auto* knob = handle->gameObject()->AddComponent<engine::Image>();
    knob->sprite = engine::UiSprites::Circle(engine, 18);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = knob;
    // The range comes before the value, as 50 is the middle only once the maximum is 100.
    slider->SetMaxValue(100);
    slider->wholeNumbers = true;

    RectTransform* valueRect =
        Element(engine, canvas, "SliderValue", {1, 1}, {-190, -94}, {140, 30});
    RoundedImage(engine, valueRect, kPanel, 12)->raycastTarget = false;
    engine::Text* value = Label(engine, valueRect->gameObject(), "Text", "Value: 50", 20, false);
    slider->onValueChanged.AddListener(slider, [value](float v) {
        value->text = "Value: " + std::to_string(static_cast<int>(v));
    });
    // Comes last, once the fill, handle, range and listener are in place; the label already says
    // 50, so it is right whether or not this call notifies the listener.
    slider->SetValue(50);
}

}  // namespace

void BuildSandboxUi(Engine& engine) {
    GameObject* canvas = engine.CreateObject("SandboxCanvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    // Gives width and height equal weight when the window's shape differs from 1280 by 720.
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    BuildTitle(engine, canvas);
    BuildBounceButton(engine, canvas);
    BuildCardStrip(engine, canvas);
    BuildSlider(engine, canvas);
}

}  // namespace content
