// What a canvas hands the back end: colours under groups and tints, rendered texts (wrapped,
// with the CJK fallback) cached between frames, and the screen-space geometry.
#include <utility>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiSprites.h"

namespace uitest {
namespace {

using DrawTest = UiTest;

// Counts the pixels that are more than half opaque. Alpha is the low byte of a pixel; 128 itself
// does not count, 129 does, so the faint rims of smoothed letters stay out of the sum.
int Coverage(const TextBitmap& b) {
    int n = 0;
    for (uint32_t p : b.rgba) n += (p & 0xFF) > 128 ? 1 : 0;
    return n;
}

TEST(FontLibraryTest, LinesBreakAndWrapAndCjkFallsBack) {
    FontLibrary fonts;
    // Everything after this measures or draws glyphs, so the test stops here when no font is
    // found.
    ASSERT_TRUE(fonts.hasFont()) << "fonts-dejavu-core is needed";
    TextRequest one{"Hill Dash", 20};
    const Vec2 line = fonts.Measure(one);
    EXPECT_GT(line.x, 60);
    EXPECT_GT(line.y, 18);
    EXPECT_LT(line.y, 30);
    TextRequest two{"Hill\nDash", 20};
    // The factor is 1.8 and not 2, which leaves room for line spacing that is a little tighter
    // than the height of a single line. The width is that of the longer line alone, hence narrower
    // than both words side by side.
    EXPECT_GT(fonts.Measure(two).y, line.y * 1.8f);
    EXPECT_LT(fonts.Measure(two).x, line.x);

    TextRequest wrapped{"the quick brown fox jumps over the lazy dog", 20};
    wrapped.wrapWidth = 120;
    const Vec2 block = fonts.Measure(wrapped);
    EXPECT_LE(block.x, 120);
    EXPECT_GT(block.y, line.y * 3) << "several lines";
    TextRequest word{"Supercalifragilistic", 20};
    word.wrapWidth = 60;
    EXPECT_LE(fonts.Measure(word).x, 60) << "a word longer than a line breaks between letters";

    TextBitmap bitmap;
    EXPECT_FALSE(fonts.Render({"   ", 20}, bitmap)) << "only blanks: nothing to draw";
    // The skip leaves the rest of the test out, so the checks that need no CJK font have to stand
    // above it.
    if (!fonts.hasCjkFont()) GTEST_SKIP() << "no CJK font installed";
    ASSERT_TRUE(fonts.Render({"日本語 한국어", 24}, bitmap));
    EXPECT_GT(bitmap.width, 100);
    EXPECT_GT(Coverage(bitmap), 150)
        << "the ideographs come from the fallback font, not empty boxes";
    // This text has no blank to break at, so it fits the width only if a line may end between two
    // ideographs.
    TextRequest cjk{"日本語日本語日本語", 24};
    cjk.wrapWidth = 80;
    EXPECT_LE(fonts.Measure(cjk).x, 80) << "ideographs break anywhere";
}

// A 20,000-character text once cost 1.9 GB to draw; what one label sets is bounded.
TEST(FontLibraryTest, AVeryLongTextSetsABoundedBitmap) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.hasFont());
    const std::string longText(20000, 'W');
    // Without a limit the unwrapped text would grow in width and the wrapped one in height, so the
    // two requests try one side each.
    TextRequest oneLine{longText, 56};
    TextRequest wrapped{longText, 56};
    wrapped.wrapWidth = 300;
    for (const TextRequest& request : {oneLine, wrapped}) {
        TextBitmap bitmap;
        ASSERT_TRUE(fonts.Render(request, bitmap));
        EXPECT_LE(bitmap.width, FontLibrary::kMaxSide);
        // The height gets some slack for a last line that crosses the limit: a line of size 20
        // measures under 30 pixels above, which makes about 84 at size 56, still below the 100
        // allowed.
        EXPECT_LE(bitmap.height, FontLibrary::kMaxSide + 100);
        EXPECT_GT(Coverage(bitmap), 1000) << "what fits is still drawn";
        // Measuring has to apply the same limits as drawing, otherwise layout would reserve room
        // for text that is never set.
        EXPECT_EQ(fonts.Measure(request),
                  Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)));
    }
}

// The panel has no image of its own, so the single call belongs to the button. Its alpha is its
// own 0.8 times the group's 0.5, which gives 0.4.
TEST_F(DrawTest, ColoursCarryGroupAlphaAndPressedTint) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {}, {600, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Button* button = MakeButton(panel->gameObject(), "Button", {-200, 100}, {100, 50});
    button->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    Frames(1);
    ASSERT_EQ(backend->calls().size(), 1u);
    const DrawCall& call = backend->calls()[0];
    EXPECT_EQ(call.texture, 0);
    EXPECT_EQ(call.indexCount, 6);
    EXPECT_NEAR(call.firstColor.a, 0.4f, 1e-5f);
    // Interface positions count from the screen centre (640, 360) with y up, screen positions have
    // y down. The button's centre is thus at (440, 260), and half its size, 50 and 25, leads to
    // (390, 285).
    EXPECT_EQ(call.firstPosition, (Vec2{390, 285})) << "lower left of the button on screen";

    Pointer(PointerEvent::Type::Down, {440, 260});
    Frames(1);
    EXPECT_NEAR(backend->calls()[0].firstColor.r, 0.78f, 1e-5f) << "pressed tint";
    button->transform().localScale = {2, 2, 1};  // a bounce scales about the pivot
    Frames(1);
    // The centre stays at (440, 260) while the half size doubles to 100 and 50, so the corner
    // moves to (340, 310).
    EXPECT_EQ(backend->calls()[0].firstPosition, (Vec2{340, 310}));
    group->SetAlpha(0);
    Frames(1);
    EXPECT_TRUE(backend->calls().empty()) << "fully faded: nothing drawn";
}

TEST_F(DrawTest, TextsAreRenderedOnceAndFreedWhenUnused) {
    Canvas* canvas = MakeCanvas("Canvas", 2);
    RectTransform* label = MakeRect(canvas->gameObject(), "Distance", {}, {200, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "123M";
    text->fontSize = 20;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 0, 1};
    // Textures that exist already are counted first, so the later checks see only what the text
    // adds.
    const size_t texturesBefore = backend->liveTextures();
    Frames(3);
    ASSERT_EQ(backend->calls().size(), 1u);
    EXPECT_NE(backend->calls()[0].texture, 0);
    // The text's colour travels with the vertices.
    EXPECT_EQ(backend->calls()[0].firstColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(canvas->textCache()->size(), 1u);
    EXPECT_EQ(backend->liveTextures(), texturesBefore + 1) << "one texture for three frames";

    // Runs from 124M to 423M, a new string in each frame, like a distance counter. If nothing were
    // dropped, the cache would end with 301 entries.
    for (int metres = 124; metres < 124 + 300; ++metres) {
        text->text = std::to_string(metres) + "M";
        engine.Frame();
    }
    EXPECT_LE(canvas->textCache()->size(), static_cast<size_t>(2 * TextCache::kKeepFrames));
    EXPECT_LE(backend->liveTextures(), texturesBefore + 2 * TextCache::kKeepFrames)
        << "old counter texts are freed";

    text->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(backend->calls().empty()) << "a switched-off text is not drawn";
    // Measuring does not depend on the text being switched on, so layout can still ask for its
    // size.
    EXPECT_GT(text->PreferredSize().x, 20);
}

TEST_F(DrawTest, SlicedRoundedPanelsKeepTheirCorners) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {}, {300, 100});
    auto* image = panel->gameObject()->AddComponent<Image>();
    image->sprite = UiSprites::RoundedRect(engine, 16);
    image->type = Image::Type::Sliced;
    Frames(1);
    ASSERT_EQ(backend->calls().size(), 1u);
    // Each patch is one quad of six indices, 54 together. The corners keep their size while the
    // edges and the middle stretch, and a single call shows that the patches are not sent one by
    // one.
    EXPECT_EQ(backend->calls()[0].indexCount, 9 * 6) << "nine patches in one batch";
    EXPECT_EQ(UiSprites::RoundedRect(engine, 16).texture, image->sprite.texture) << "shared";
}

TEST_F(DrawTest, ACirclesPictureIsClearAllRoundSoNoEdgeOfTheDiscIsCut) {
    for (float radius : {6.0f, 48.0f}) {
        const UiSprite circle = UiSprites::Circle(engine, radius);
        // The picture is dereferenced on the next line, so an invalid sprite has to end the test
        // here.
        ASSERT_TRUE(circle.valid());
        const Texture& picture = *circle.texture;
        const int n = picture.width();
        // Pixels are stored row by row. The width serves as the height too, because the picture is
        // taken to be square.
        auto alpha = [&](int x, int y) {
            return picture.pixels()[static_cast<size_t>(y * n + x)] & 0xff;
        };
        // Each step looks at one pixel on the top, bottom, left and right side, so the whole
        // border is walked in n steps; the corners are seen twice.
        for (int i = 0; i < n; ++i)
            for (auto [x, y] :
                 {std::pair{i, 0}, std::pair{i, n - 1}, std::pair{0, i}, std::pair{n - 1, i}})
                ASSERT_EQ(alpha(x, y), 0u) << "radius " << radius << " at " << x << ", " << y;
        EXPECT_EQ(alpha(n / 2, n / 2), 0xffu);
        // Together with the border check this fixes the clear rim at exactly one pixel here:
        // column 0 is empty and column 1 already has some of the disc.
        EXPECT_GT(alpha(1, n / 2), 0u) << "the disc reaches out to the clear border";
    }
}

}  // namespace
}  // namespace uitest
