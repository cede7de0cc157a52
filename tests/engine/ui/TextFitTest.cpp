// A label keeps to its box: shrink, then wrap, then an ellipsis; at the canvas's scale too.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;

// Fixture for fitting labels with whatever real font is installed. Glyph widths differ between
// fonts, so the tests check bounds and not exact sizes.
class TextFitTest : public UiTest {
  protected:
    // Every call makes its own canvas, so labels in one test do not share a layout. The box and
    // the font size are in canvas units; scale is the canvas's factor to screen pixels.
    Text* Label(const std::string& content, int size, Vec2 box,
                Text::HorizontalOverflow overflow = Text::HorizontalOverflow::Overflow,
                float scale = 1) {
        Canvas* canvas = MakeCanvas("Canvas", scale);
        RectTransform* rect = MakeRect(canvas->gameObject(), "lbl", {}, box);
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->text = content;
        text->fontSize = size;
        text->fontStyle = Text::FontStyle::Bold;
        text->horizontalOverflow = overflow;
        return text;
    }
    // Each test asks this in its own body, because GTEST_SKIP only returns from the function it
    // stands in.
    bool HasFont() { return ui->fonts().hasFont(); }
};

TEST_F(TextFitTest, ATitleTooWideForItsBarShrinksUntilItFits) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    Text* title = Label("PARTIE TERMINÉE", 48, {400, 70});
    // Measured at the label's own size and in bold, as Label sets it; other settings would give a
    // width that says nothing about this label.
    const Vec2 natural = ui->fonts().Measure({title->text, 48, true});
    ASSERT_GT(natural.x, 400) << "the case needs a title wider than its bar";
    const Text::Fit fit = title->Fitted();
    EXPECT_LT(fit.request.pixelSize, 48);
    // No minFontSize is set here, and the title is still not expected to go below half its size.
    EXPECT_GE(fit.request.pixelSize, 24);
    EXPECT_LE(fit.size.x, 400);
    EXPECT_LE(fit.size.y, 70);
    EXPECT_FALSE(fit.abbreviated);
    EXPECT_EQ(fit.request.text, title->text);

    Text* small = Label("GO", 48, {400, 70});
    EXPECT_EQ(small->Fitted().request.pixelSize, 48) << "a text that fits keeps its size";
}

TEST_F(TextFitTest, AtTheSmallestSizeALineWrapsThenIsCutShort) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    Text* twoLines = Label("Cambalhota para trás", 40, {240, 80});
    twoLines->minFontSize = 30;
    const Text::Fit wrapped = twoLines->Fitted();
    EXPECT_EQ(wrapped.request.pixelSize, 30);
    // The label's own mode is Overflow, so a wrap width above zero comes from the fitting and not
    // from the setting.
    EXPECT_GT(wrapped.request.wrapWidth, 0) << "a second line instead of a smaller font";
    EXPECT_LE(wrapped.size.x, 240);
    EXPECT_LE(wrapped.size.y, 80);
    EXPECT_FALSE(wrapped.abbreviated);

    // Same text and smallest size, but the box is 40 high instead of 80, with no room for a second
    // line, so cutting is what remains.
    Text* cut = Label("Cambalhota para trás", 40, {240, 40});
    cut->minFontSize = 30;
    const Text::Fit shortened = cut->Fitted();
    EXPECT_TRUE(shortened.abbreviated);
    EXPECT_LE(shortened.size.x, 240);
    EXPECT_LE(shortened.size.y, 40);
    // The ellipsis takes three bytes in UTF-8, so finding the last one at size - 3 means the text
    // ends with it.
    EXPECT_EQ(shortened.request.text.rfind("\u2026"), shortened.request.text.size() - 3)
        << shortened.request.text;
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text begins.
    EXPECT_EQ(shortened.request.text.rfind("Cambalhota", 0), 0u) << "it keeps the start";
}

TEST_F(TextFitTest, FitsAtTheCanvasScaleAndCanBeSwitchedOff) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    Text* label =
        Label("Snöiga berg och dalar", 30, {180, 40}, Text::HorizontalOverflow::Overflow, 2);
    // The fitted size is in canvas units and is held against the box's 180, while pixelSize is in
    // screen pixels: at scale 2 the size of 30 allows up to 60.
    const Text::Fit atTwo = label->FitToRect(ui->fonts(), 2);
    EXPECT_LE(atTwo.size.x, 180);
    EXPECT_LE(atTwo.request.pixelSize, 60);
    Frames(1);  // drawn: the drawn texture is the fitted one
    ASSERT_EQ(backend->calls().size(), 1u);

    label->shrinkToFit = false;
    // With fitting off, the asked size comes back unchanged and the line may run wider than its
    // box.
    EXPECT_EQ(label->FitToRect(ui->fonts(), 1).request.pixelSize, 30);
    EXPECT_GT(label->FitToRect(ui->fonts(), 1).size.x, 180);
}

TEST_F(TextFitTest, AWrappedWordTooWideForItsLineShrinksRatherThanBreak) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    // Two lines fit the box at full size, but only by breaking the word between letters.
    Text* button = Label("ZURÜCKSETZEN", 30, {240, 72}, Text::HorizontalOverflow::Wrap);
    // Guards the premise: with a narrower font the word would fit and the checks below would prove
    // nothing.
    ASSERT_GT(ui->fonts().Measure({button->text, 30, true}).x, 240) << "the word must not fit";
    const Text::Fit fit = button->Fitted();
    EXPECT_LT(fit.request.pixelSize, 30);
    EXPECT_LE(fit.size.x, 240);
    EXPECT_LE(fit.size.y, 40) << "one line";
    EXPECT_FALSE(fit.wordBroken);

    // Words that fit their lines still wrap at full size; ideographs break anywhere.
    std::vector<std::string> wrapping = {"Slow down and back up"};
    // The ideographs need a font that has them, so this sample joins only when one is installed.
    if (ui->fonts().hasCjkFont()) wrapping.emplace_back("記録はまだありません：インターネット");
    for (const std::string& words : wrapping) {
        const Text::Fit wrapped =
            Label(words, 24, {240, 120}, Text::HorizontalOverflow::Wrap)->Fitted();
        EXPECT_EQ(wrapped.request.pixelSize, 24) << words;
        EXPECT_GT(wrapped.size.y, 40) << words << " takes two lines";
        EXPECT_FALSE(wrapped.wordBroken) << words;
    }
}

TEST_F(TextFitTest, MissingGlyphsAreFound) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    // The line break at the end has no glyph to draw and must not be reported as missing.
    EXPECT_TRUE(ui->fonts().MissingGlyphs("Türkçe İğ Русский ÉÅÖ\n").empty());
    if (ui->fonts().hasCjkFont()) {
        EXPECT_TRUE(ui->fonts().MissingGlyphs("日本語 한국어").empty());
    }
    // Only the missing character comes back, not its neighbours. The result is UTF-32, so this
    // character, four bytes in the UTF-8 input, is a single element.
    EXPECT_EQ(ui->fonts().MissingGlyphs("a\U000E0001b"), std::u32string(1, U'\U000E0001'));
}

}  // namespace
