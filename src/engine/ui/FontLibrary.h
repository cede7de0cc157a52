// The fonts texts are set in, found at run time: DejaVu Sans (regular and bold) for Latin,
// Greek and Cyrillic, and Noto Sans CJK, when installed, for the glyphs DejaVu lacks (Japanese,
// Korean, Chinese). Lays a text out in lines (explicit breaks, word wrap, ideographs break
// anywhere) and rasterises it with SDL_ttf into white pixels with coverage alpha, so one
// bitmap serves every colour. Sizes are pixels. A text's bitmap is bounded (kMaxCodePoints,
// kMaxSide), so one label of any length costs at most a few tens of megabytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// What to set: the text and how.
struct TextRequest {
    std::string text;       ///< UTF-8; "\n" breaks a line
    int pixelSize = 14;     ///< font size, pixels
    bool bold = false;      ///< the bold face
    int wrapWidth = 0;      ///< pixels a line may take before it wraps; 0 never wraps
    float align = 0;        ///< 0 left, 0.5 centred, 1 right: where shorter lines sit
    float lineSpacing = 1;  ///< multiple of the font's line height
};

/// A set text: white pixels whose alpha is the glyph coverage, 0xRRGGBBAA, rows top to bottom.
struct TextBitmap {
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    std::vector<uint32_t> rgba;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// True when a Latin font was found (texts can be drawn).
    bool hasFont() const { return !paths_[0].empty(); }
    /// True when a CJK fallback font was found.
    bool hasCjkFont() const { return !paths_[2].empty(); }
    /// Sets the text; false when there is nothing to draw (no font, only blanks).
    bool Render(const TextRequest& request, TextBitmap& out);
    /// Width and height the text takes when set, pixels.
    Vec2 Measure(const TextRequest& request);
    /// Width of the text's widest word, pixels: a wrapped line longer than its width breaks
    /// that word between letters (ideographs count one by one, as a line may break at each).
    int WidestWord(const TextRequest& request);
    /// The characters of text (UTF-8) that no font found has a glyph for, in order; line
    /// breaks and tabs are not counted.
    std::u32string MissingGlyphs(const std::string& text);
    /// Looks again for the faces not found so far (a font file that arrived during the run);
    /// the generation grows when one is found, so texts set before are set again.
    void Refresh();
    /// Grows each time Refresh finds a face: a text set under an older one is stale.
    unsigned generation() const { return generation_; }

    /// Characters of one text that are set; the rest is not drawn.
    static constexpr size_t kMaxCodePoints = 2000;
    /// Pixels a set text may take across and down; lines and text beyond are not drawn.
    static constexpr int kMaxSide = 4096;

  private:
    struct Run {
        TTF_Font* font;
        std::string utf8;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
        int ascent = 0;
        int descent = 0;
        int advance = 0;  // pixels to the next line's top
    };
    enum Face { kLatin, kLatinBold, kCjk, kCjkBold, kFaceCount };

    std::vector<Line> Layout(const TextRequest& request);
    static Vec2 SizeOf(const std::vector<Line>& lines);
    std::vector<std::u32string> WrapLines(const std::u32string& text, const TextRequest& request);
    std::u32string FitWidth(std::u32string line, const TextRequest& request);
    Line MakeLine(const std::u32string& text, const TextRequest& request);
    std::vector<Run> Runs(const std::u32string& text, const TextRequest& request);
    int Width(const std::u32string& text, const TextRequest& request);
    TTF_Font* FontFor(char32_t codepoint, const TextRequest& request);
    TTF_Font* Open(Face face, int pixelSize);
    void FindFonts();

    std::string paths_[kFaceCount];
    bool synthesizeCjkBold_ = false;
    unsigned generation_ = 0;
    std::map<std::tuple<int, int>, TTF_Font*> open_;
    bool ttfStarted_ = false;
};

}  // namespace engine
