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
    if (label.horizontalOverflow == Text::HorizontalOverflow::Wrap && rectWidth > 0)
        r.wrapWidth = std::max(1, static_cast<int>(std::floor(rectWidth * scale + 0.01f)));
    r.align = HorizontalFraction(label.alignment);
    r.lineSpacing = label.lineSpacing;
    return r;
}

}  // namespace

Vec2 Text::PreferredSize() const {
    FontLibrary* fonts = nullptr;
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) {
        fonts = &c->fonts();
    } else if (UiModule* ui = UiModule::Of(engine())) {
        fonts = &ui->fonts();
    }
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
                                      MakeRequest(*this, scale, node.rect.width));
    if (!t.texture) return;
    const float w = static_cast<float>(t.width) / scale;
    const float h = static_cast<float>(t.height) / scale;
    const Rect& r = node.rect;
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
