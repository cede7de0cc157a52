// A text label: UTF-8 text set in DejaVu Sans (with a CJK fallback), a size in canvas units,
// colour with alpha, nine alignments inside its rectangle, explicit line breaks and word wrap at
// the rectangle's width, and a bold face. Switching the component off hides the text.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalOverflow { Wrap, Overflow };

    /// The text shown (UTF-8, "\n" breaks a line).
    std::string text;
    /// Font size, canvas units.
    int fontSize = 14;
    /// Regular or bold face.
    FontStyle fontStyle = FontStyle::Normal;
    /// Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Wrap lines at the rectangle's width, or let them run on.
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    /// Multiple of the font's line height between lines.
    float lineSpacing = 1;

    /// Width of the text on one line and its height wrapped at the rectangle's width, canvas
    /// units (0, 0 when no font is found).
    Vec2 PreferredSize() const;

    void Populate(UiPainter& painter, const UiNode& node) override;
};

}  // namespace engine
