// A real engine on the simulated clock (60 frames per second) with input, a renderer over the
// null back end (1280x720), the user-interface module, tweens and pointer gestures, plus
// builders for canvases and controls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerGestures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        input = engine.AddModule<Input>();
        auto backendOwned = std::make_unique<NullRenderBackend>(1280, 720);
        backend = backendOwned.get();
        renderer = engine.AddModule<Renderer>(std::move(backendOwned));
        ui = engine.AddModule<UiModule>();
        tween = engine.AddModule<Tween>(engine);
        gestures = engine.AddModule<PointerGestures>(engine);
    }

    /// A root canvas with a constant scale factor.
    Canvas* MakeCanvas(const std::string& name = "Canvas", float scale = 1, int order = 0) {
        GameObject* o = engine.CreateObject(name);
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = scale;
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    }
    /// An element centred on its parent's centre plus position, of size (canvas units).
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject* o = engine.CreateObject(name, parent);
        auto* rt = RectTransform::Of(o);
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }
    /// A button with an image, counting its clicks, presses and releases.
    Button* MakeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
        RectTransform* rt = MakeRect(parent, name, position, size);
        rt->gameObject()->AddComponent<Image>();
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks += name + ";"; });
        button->onPress.AddListener([this, name] { presses += name + ";"; });
        button->onRelease.AddListener([this, name] { releases += name + ";"; });
        return button;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    void Pointer(PointerEvent::Type type, Vec2 screen, int id = 0) {
        input->InjectPointer({type, screen, id});
    }

    Engine engine;
    Input* input = nullptr;
    NullRenderBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    UiModule* ui = nullptr;
    Tween* tween = nullptr;
    PointerGestures* gestures = nullptr;
    std::string clicks, presses, releases;
};

}  // namespace uitest
