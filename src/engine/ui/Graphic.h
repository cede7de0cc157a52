// The base of everything a canvas draws (images, texts): a colour with alpha, whether touches
// stop on it, and the tint a control lays over it while pressed or disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/IAlphaTarget.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class UiPainter;

/// What the canvas knows about an element when it draws or hit-tests it.
struct UiNode {
    GameObject* object = nullptr;  ///< the element's object
    Rect rect;        ///< the element's rectangle in its own space (zero without a RectTransform)
    Affine2 world;    ///< own space to canvas world space (screen pixels, y up)
    float alpha = 1;  ///< product of the canvas groups above
    Canvas* canvas = nullptr;  ///< the canvas drawing it
};

class Graphic : public Component, public IAlphaTarget {
  public:
    /// Colour and opacity, multiplied with the sprite or the glyphs.
    Color color{1, 1, 1, 1};
    /// True: touches stop on this element (the controls above it in the hierarchy receive them).
    bool raycastTarget = true;

    /// The colour a control lays over this graphic (pressed, disabled), multiplied with color.
    void SetTint(Color tint) { tint_ = tint; }
    /// The tint set by a control.
    Color tint() const { return tint_; }
    /// Opacity of color (0..1).
    float alpha() const override { return color.a; }
    /// Sets the opacity of color, keeping its hue (fades, animation clips).
    void SetAlpha(float a) override { color.a = a; }

    /// Adds the element's quads to painter (drawing only; never changes state the game reads).
    virtual void Populate(UiPainter& painter, const UiNode& node) = 0;

    void Awake() override;

  protected:
    /// The colour to draw with under the canvas groups' alpha.
    Color DrawColor(const UiNode& node) const;

  private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace engine
