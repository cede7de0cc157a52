// A text label: UTF-8 text set in DejaVu Sans (with a CJK fallback), a size in canvas units,
// colour with alpha, nine alignments inside its rectangle, explicit line breaks and word wrap at
// the rectangle's width, and a bold face. Switching the component off hides the text.
//
// A label keeps to its rectangle: a text too big for it is set smaller, down to minFontSize;
// if it still does not fit it is wrapped at the rectangle's width, and as a last resort cut
// short with an ellipsis. Translations of different lengths thus all stay inside their boxes.
#pragma once

#include <string>

#include "engine/ui/FontLibrary.h"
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
    /// Fit the rectangle: shrink, then wrap, then shorten with an ellipsis (false: draw the
    /// text at fontSize whatever its size).
    bool shrinkToFit = true;
    /// The smallest size shrinking may reach, canvas units (0: half of fontSize, at least 8).
    int minFontSize = 0;

    /// How the label is set after fitting its rectangle.
    struct Fit {
        TextRequest request;       ///< what is drawn (pixels at the scale asked for)
        Vec2 size;                 ///< the drawn size, canvas units
        bool abbreviated = false;  ///< true when the text had to be cut short
        bool wordBroken = false;   ///< true when a word had to break between letters
    };

    /// Width of the text on one line and its height wrapped at the rectangle's width, canvas
    /// units (0, 0 when no font is found).
    Vec2 PreferredSize() const;
    /// The label fitted to its rectangle at scale screen pixels per canvas unit.
    Fit FitToRect(FontLibrary& fonts, float scale) const;
    /// The label fitted to its rectangle at one pixel per canvas unit, with the fonts of its
    /// canvas (an empty fit when no font is found).
    Fit Fitted() const;

    void Populate(UiPainter& painter, const UiNode& node) override;

  private:
    FontLibrary* Fonts() const;
    // The last fit, kept while nothing it depends on changes.
    struct FitKey {
        std::string text;
        int fontSize = 0, minFontSize = 0;
        FontStyle style = FontStyle::Normal;
        HorizontalOverflow overflow = HorizontalOverflow::Wrap;
        bool shrink = true;
        float lineSpacing = 1, align = 0, width = 0, height = 0, scale = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable Fit fit_;
    mutable bool fitValid_ = false;
};

}  // namespace engine
