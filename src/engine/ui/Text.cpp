/*
 * Turns a label's properties into a text request in whole pixels, adjusts that request until it
 * fits the rectangle, and draws the result as one textured quad. Populate takes the fitted request
 * from FitToRect, has the canvas's text cache supply the texture, and places it by the alignment.
 * FitToRect measures first and searches smaller sizes only when the text is too big or breaks a
 * word, then wraps, then abbreviates. It keeps its last answer with the inputs that led to it, so
 * an unchanged label is not measured again. PreferredSize bypasses the fitting and measures at the
 * full fontSize.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

TextRequest MakeRequest(const Text& label, float scale, float rectWidth) {
    TextRequest r;
    r.text = label.text;
    r.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
    r.bold = label.fontStyle == Text::FontStyle::Bold;
    // A rectWidth of 0 leaves wrapWidth at its default, which is how PreferredSize asks for the
    // width on one line.
    if (label.horizontalOverflow == Text::HorizontalOverflow::Wrap && rectWidth > 0)
        r.wrapWidth = std::max(1, static_cast<int>(std::floor(rectWidth * scale + 0.01f)));
    r.align = HorizontalFraction(label.alignment);
    r.lineSpacing = label.lineSpacing;
    return r;
}

constexpr const char* kEllipsis = "\u2026";

// The 0.01 keeps float error from costing a pixel: 99.995 gives 100, not 99. MakeRequest rounds
// its wrap width the same way, so lines and box agree.
int PixelLimit(float units, float scale) {
    return static_cast<int>(std::floor(units * scale + 0.01f));
}

bool Fits(Vec2 size, int width, int height) {
    return size.x <= static_cast<float>(width) && size.y <= static_cast<float>(height);
}

// True when a wrapped text has a word wider than its lines, which then breaks between letters.
bool BreaksAWord(FontLibrary& fonts, const TextRequest& request) {
    return request.wrapWidth > 0 && fonts.WidestWord(request) > request.wrapWidth;
}

// Fits its box with every word whole.
bool FitsWhole(FontLibrary& fonts, const TextRequest& request, int width, int height) {
    // The measured size alone is not enough, since a word broken between letters can still give a
    // block that fits.
    return Fits(fonts.Measure(request), width, height) && !BreaksAWord(fonts, request);
}

// The first count code points of text (UTF-8).
std::string Prefix(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) {
        // Steps over a lead byte, then its continuation bytes (10xxxxxx), so a cut never splits a
        // character. A count past the end gives the whole text.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string Shortened(const std::string& text, size_t keep) {
    // Blanks at the cut are dropped so the ellipsis touches the last word: "Fuel left" with keep 5
    // becomes "Fuel…". With keep 0 only the ellipsis remains.
    std::string head = Prefix(text, keep);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\n')) head.pop_back();
    return head + kEllipsis;
}

// The largest pixel size in [low, high] at which request fits, or 0 when none does.
int LargestFittingSize(FontLibrary& fonts, TextRequest request, int low, int high, int width,
                       int height) {
    // Binary search, relying on smaller sizes fitting whenever a larger one does. For 8 to 20 with
    // 15 the largest that fits, it tries 14, 17, 15, 16 and returns 15. An empty range (low above
    // high) returns 0.
    int best = 0;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        request.pixelSize = mid;
        if (FitsWhole(fonts, request, width, height)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// The longest start of the text that fits with an ellipsis after it (at least the ellipsis).
std::string Abbreviated(FontLibrary& fonts, TextRequest request, int width, int height) {
    const std::string full = request.text;
    size_t low = 0, high = CodePoints(full), keep = 0;
    while (low <= high && high > 0) {
        const size_t mid = low + (high - low) / 2;
        request.text = Shortened(full, mid);
        if (Fits(fonts.Measure(request), width, height)) {
            keep = mid;
            low = mid + 1;
        } else {
            // The indices are unsigned, so lowering high below 0 would wrap round to a huge
            // number.
            if (mid == 0) break;
            high = mid - 1;
        }
    }
    return Shortened(full, keep);
}

}  // namespace

FontLibrary* Text::Fonts() const {
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) return &c->fonts();
    if (UiModule* ui = UiModule::Of(engine())) return &ui->fonts();
    return nullptr;
}

Text::Fit Text::FitToRect(FontLibrary& fonts, float scale) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    // Holds each label property the fit reads; one added to the fitting must be added here too, or
    // a stale fit is returned. Vertical alignment is left out because it only moves the finished
    // text.
    const FitKey key{text,
                     fontSize,
                     minFontSize,
                     fontStyle,
                     horizontalOverflow,
                     shrinkToFit,
                     lineSpacing,
                     HorizontalFraction(alignment),
                     r.width,
                     r.height,
                     scale};
    if (fitValid_ && key == fitKey_) return fit_;
    Fit fit;
    fit.request = MakeRequest(*this, scale, r.width);
    const int width = PixelLimit(r.width, scale), height = PixelLimit(r.height, scale);
    Vec2 measured = fonts.Measure(fit.request);
    if (shrinkToFit && width > 0 && height > 0 && !text.empty() &&
        !(Fits(measured, width, height) && !BreaksAWord(fonts, fit.request))) {
        const int full = fit.request.pixelSize;
        // The outer min stops a minFontSize above fontSize from enlarging the text. With fontSize
        // 14, minFontSize 0 and scale 2, full is 28 and smallest is 16, so sizes 16 to 27 are
        // searched.
        const int smallest = std::min(
            full, std::max(1, static_cast<int>(std::lround(
                                  static_cast<float>(minFontSize > 0 ? minFontSize
                                                                     : std::max(8, fontSize / 2)) *
                                  scale))));
        if (const int size =
                LargestFittingSize(fonts, fit.request, smallest, full - 1, width, height)) {
            fit.request.pixelSize = size;
        } else {
            // At the smallest size a one-line label may still take a second line, and a word
            // too long for any line breaks between letters.
            fit.request.pixelSize = smallest;
            // Set even for a label whose overflow mode asked for no wrapping.
            fit.request.wrapWidth = width;
            if (!Fits(fonts.Measure(fit.request), width, height)) {
                fit.request.text = Abbreviated(fonts, fit.request, width, height);
                fit.abbreviated = true;
            }
        }
        measured = fonts.Measure(fit.request);
    }
    fit.size = measured / (scale > 0 ? scale : 1);
    fit.wordBroken = !fit.abbreviated && BreaksAWord(fonts, fit.request);
    fitKey_ = key;
    fit_ = fit;
    fitValid_ = true;
    return fit;
}

Text::Fit Text::Fitted() const {
    FontLibrary* fonts = Fonts();
    return fonts ? FitToRect(*fonts, 1) : Fit{};
}

Vec2 Text::PreferredSize() const {
    FontLibrary* fonts = Fonts();
    if (!fonts) return {};
    // The width the text takes on one line, the height it takes wrapped at the rectangle's width.
    const RectTransform* rt = GetComponent<RectTransform>();
    const float width = fonts->Measure(MakeRequest(*this, 1, 0)).x;
    return {width, fonts->Measure(MakeRequest(*this, 1, rt ? rt->rect().width : 0)).y};
}

void Text::Populate(UiPainter& painter, const UiNode& node) {
    TextCache* cache = node.canvas->textCache();
    if (!cache || text.empty()) return;
    const float scale = node.canvas->rootCanvas()->scaleFactor();
    const TextTexture& t = cache->Get(painter.backend(), node.canvas->fonts(),
                                      FitToRect(node.canvas->fonts(), scale).request);
    if (!t.texture) return;
    const float w = static_cast<float>(t.width) / scale;
    const float h = static_cast<float>(t.height) / scale;
    const Rect& r = node.rect;
    // The spare width is shared out by the fraction: a 60-wide text centred in 100 starts 20 in. A
    // text wider than its rectangle makes the spare negative and overhangs both sides equally when
    // centred.
    const float x0 = r.xMin() + (r.width - w) * HorizontalFraction(alignment);
    const float y0 = r.yMin() + (r.height - h) * VerticalFraction(alignment);
    std::array<Vec2, 4> corners = {node.world.Apply({x0, y0}), node.world.Apply({x0, y0 + h}),
                                   node.world.Apply({x0 + w, y0 + h}),
                                   node.world.Apply({x0 + w, y0})};
    if (node.world.b == 0 && node.world.c == 0) {
        // Unturned text lands on whole pixels, so the glyphs stay sharp.
        const Vec2 snap{std::round(corners[1].x) - corners[1].x,
                        std::round(corners[1].y) - corners[1].y};
        for (Vec2& c : corners) c += snap;
    }
    painter.Quad(t.texture, corners, {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}},
                 DrawColor(node));
}

}  // namespace engine
