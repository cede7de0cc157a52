// The root of a user-interface hierarchy drawn over the world. A root canvas covers the screen:
// its rectangle is the screen size divided by its scale factor (from a CanvasScaler on the same
// object, else 1) and its world space is screen pixels with y up, so layout is resolution
// independent. It draws its elements in hierarchy order after the world (later elements on
// top), by sortingOrder among canvases. A canvas nested under another is part of that one
// unless overrideSorting, which draws it on its own with its own order. Without a renderer the
// screen counts as 1280x720 and nothing is drawn.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CanvasScaler;
class FontLibrary;
class TextCache;

class Canvas : public Component, public OverlayDrawable {
  public:
    /// The screen size used when the engine has no renderer, pixels.
    static constexpr Vec2 kDefaultScreen{1280, 720};

    Canvas();
    ~Canvas() override;

    /// Canvases with higher orders are drawn later (on top) and are hit first.
    int sortingOrder = 0;
    /// A nested canvas that is drawn on its own with sortingOrder.
    bool overrideSorting = false;

    /// True when no canvas lies above this one.
    bool isRootCanvas() const;
    /// The root canvas of this one's hierarchy (itself when root).
    Canvas* rootCanvas() const;
    /// True when this canvas draws itself (root, or nested with overrideSorting).
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }
    /// Size of the screen, pixels.
    Vec2 screenSize() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// Size of a root canvas, canvas units.
    Vec2 size() const;
    /// The root canvas's rectangle in its own space (centred on its pivot).
    Rect canvasRect() const;
    /// Places a root canvas's transform over the screen (centre, scale factor).
    void ApplyScreen() const;
    /// Canvas world point (pixels, y up) to screen pixels (y down).
    Vec2 WorldToScreen(Vec2 world) const;
    /// Screen pixels (y down) to canvas world (pixels, y up).
    Vec2 ScreenToWorld(Vec2 screen) const;

    /// Visits every active element this canvas draws, in drawing order, parents first.
    void Walk(const std::function<void(const UiNode&)>& visit);
    /// Appends the graphics under the screen point that take touches, in drawing order.
    void Raycast(Vec2 screen, std::vector<Graphic*>& hits);
    /// The order canvases are drawn and hit in.
    int order() const;

    /// Rendered texts of this canvas (null when there is no renderer).
    TextCache* textCache() { return textCache_.get(); }
    /// The fonts texts are set in (the user-interface module's, else the canvas's own).
    FontLibrary& fonts();

    // OverlayDrawable
    int OverlayOrder() const override { return order(); }
    bool Visible() const override;
    void DrawOverlay(RenderBackend& backend) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct WalkState {
        Affine2 world;
        Rect rect;
        float alpha = 1;
        bool blocksRaycasts = true;
        std::optional<PixelRect> clip;
    };
    void WalkNode(GameObject* object, const WalkState& parent, bool first,
                  const std::function<void(const UiNode&, const WalkState&)>& visit);
    void Register();
    void Unregister();

    Renderer* renderer_ = nullptr;
    mutable const CanvasScaler* scaler_ = nullptr;  // the object's scaler, found at scalerVersion_
    mutable size_t scalerVersion_ = 0;
    mutable bool scalerFound_ = false;
    bool registered_ = false;
    std::unique_ptr<TextCache> textCache_;
    unsigned textGeneration_ = 0;  // the fonts' generation the cached texts were set in
    std::unique_ptr<FontLibrary> ownFonts_;
};

}  // namespace engine
