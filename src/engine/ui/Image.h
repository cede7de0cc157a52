// A picture or a plain coloured rectangle: simple (stretched), sliced (borders kept, middle
// stretched, for rounded panels and buttons) or filled (a fraction shown from one side, for bars).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    /// The picture; without one the rectangle is filled with color.
    UiSprite sprite;
    /// How the picture covers the rectangle.
    Type type = Type::Simple;
    /// Direction a filled image grows in.
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0: fills from the left (bottom); 1: from the right (top).
    int fillOrigin = 0;
    /// Fraction shown by a filled image, 0..1.
    float fillAmount = 1;

    void Populate(UiPainter& painter, const UiNode& node) override;

  private:
    void DrawSliced(UiPainter& painter, const UiNode& node, Color color) const;
    void DrawFilled(UiPainter& painter, const UiNode& node, Color color) const;
};

}  // namespace engine
