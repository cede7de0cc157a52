/*
 * Paints the stage's pictures in code and hands them out as textures. The public methods build a
 * key and a maker and pass both to Cached, which asks the renderer's texture store for that key,
 * or returns null when there is no renderer. A maker draws on a PixelCanvas whose y grows
 * downwards, from back to front, so the order of the strokes decides what stays visible. Whatever
 * changes the pixels, such as kind, variant, theme colours or text, has to be part of the key, or
 * two different pictures would share one texture.
 */
#include "content/stages/StageArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiModule.h"

namespace content {

using engine::Color;
using engine::PixelCanvas;
using engine::ProceduralTextures;
using engine::Vec2;
using TexturePtr = StageArt::TexturePtr;

namespace {

const Color kWhite{1, 1, 1, 1};

// Puts all keys under "stage/" to keep them apart from other users of the store. Several makers
// capture the theme or the engine by reference, so make has to run before this call returns and
// must not be kept for later.
TexturePtr Cached(engine::Engine& engine, const std::string& key,
                  const std::function<TexturePtr()>& make) {
    // Nothing is drawn without a renderer (a replay checked headless): no picture is painted.
    engine::Renderer* renderer = engine::Renderer::Of(engine);
    return renderer ? renderer->textures().GetOrCreate("stage/" + key, make) : nullptr;
}

// A repeatable wobble in -1..1 for placing strokes.
float Wobble(float x, float seed) {
    // The weights 0.6 and 0.4 add up to 1, which keeps the sum in range. The seed shifts both
    // waves, so calls with the same x and another seed give unrelated values: Wobble(0, 1) is 0.84
    // * 0.6 + 0.99 * 0.4, about 0.90.
    return std::sin(x * 2.3f + seed) * 0.6f + std::sin(x * 0.71f + seed * 1.7f) * 0.4f;
}

// A key naming the theme's colours, so two stages with other colours get their own textures.
std::string ColourKey(const StageTheme& theme) {
    // Writes each channel as a decimal from 0 to 255, so the colour (1, 0.5, 0) becomes
    // "255.128.0". The dots keep neighbouring numbers from running together. Alpha takes no part.
    const auto hex = [](Color c) {
        const auto ch = [](float v) {
            return std::to_string(static_cast<int>(std::lround(v * 255)));
        };
        return ch(c.r) + "." + ch(c.g) + "." + ch(c.b);
    };
    // These four are the theme colours the painters read. A painter that starts to use another one
    // needs it added here, or stages differing only in that colour would share a texture.
    return hex(theme.ground) + "/" + hex(theme.groundDark) + "/" + hex(theme.edge) + "/" +
           hex(theme.edgeDark);
}

// Sets text centred on centre (pixels) in colour, at pixelSize or smaller so that it fits in
// maxWidth pixels; nothing when no font is found.
void PaintText(engine::Engine& engine, PixelCanvas& canvas, const std::string& text, int pixelSize,
               Vec2 centre, Color color, float maxWidth = 1e9f) {
    engine::UiModule* ui = engine::UiModule::Of(engine);
    if (!ui) return;
    engine::TextRequest request;
    request.text = text;
    request.pixelSize = pixelSize;
    request.bold = true;
    // Each round measures the size chosen so far and steps down if it is too wide. From 30 it goes
    // to 24 and then to 20, which is the smallest it uses.
    for (int size : {pixelSize * 4 / 5, pixelSize * 2 / 3})
        if (ui->fonts().Measure(request).x > maxWidth) request.pixelSize = size;
    engine::TextBitmap bitmap;
    if (!ui->fonts().Render(request, bitmap)) return;
    // Half the bitmap's size is taken off the centre and the result rounded, so the text starts on
    // a whole pixel and its coverage values need no resampling.
    const int left = static_cast<int>(std::lround(centre.x - bitmap.width / 2.0f));
    const int top = static_cast<int>(std::lround(centre.y - bitmap.height / 2.0f));
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const uint32_t px = bitmap.rgba[static_cast<size_t>(y) * bitmap.width + x];
            // The glyph's coverage sits in the lowest byte of the pixel. The colour comes from the
            // caller, so the bitmap's other bytes are not read.
            const float coverage = (px & 0xFFu) / 255.0f;
            if (coverage > 0) canvas.Blend(left + x, top + y, color, coverage);
        }
}

// The lower rows of every edge band: a shadow on the ground that fades out.
void PaintEdgeShadow(PixelCanvas& canvas, int from, Color shadow) {
    for (int y = from; y < canvas.height(); ++y) {
        // With from = 30 on a canvas 40 high, row 30 keeps the full alpha and row 39 a tenth of
        // it. If from is at or past the height, the loop does not run, so the division by zero is
        // never reached.
        const float fade = 1 - (y - from) / static_cast<float>(canvas.height() - from);
        for (int x = 0; x < canvas.width(); ++x)
            canvas.Set(x, y, shadow.WithAlpha(shadow.a * fade));
    }
}

// Fills rows [from, to) with a top-to-bottom gradient through stops.
void PaintRows(PixelCanvas& canvas, int from, int to,
               const std::vector<engine::GradientStop>& stops) {
    for (int y = from; y < to; ++y) {
        // Dividing by one less than the row count makes the first row sample 0 and the last row
        // exactly 1. For rows 13 to 27, row 20 gives 7 / 14 = 0.5, the middle stop. The max covers
        // a band of a single row.
        const Color c = ProceduralTextures::Sample(
            stops, (y - from) / static_cast<float>(std::max(1, to - from - 1)));
        for (int x = 0; x < canvas.width(); ++x) canvas.Set(x, y, c);
    }
}

// From top to bottom the band holds the blades, the turf gradient in rows 13 to 27, two dark rows
// as its underside, and the shadow from row 30 on. The tufts come after the gradient because their
// feet, at row 15, must cover its straight top edge.
void PaintGrassEdge(PixelCanvas& canvas, const StageTheme& theme) {
    const Color light = Lighter(theme.edge, 0.25f), dark = theme.edgeDark;
    PaintRows(canvas, 13, 28, {{0, light}, {0.5f, theme.edge}, {1, dark}});
    for (int x = 0; x < canvas.width(); ++x) {
        canvas.Set(x, 28, Darker(dark, 0.3f));
        // The wobble's sign picks one of two dark shades, which breaks up the lower line so it
        // does not look ruled.
        canvas.Set(x, 29, Darker(dark, Wobble(x * 0.4f, 2) > 0 ? 0.3f : 0.45f));
    }
    PaintEdgeShadow(canvas, 30, Color{0.2f, 0.12f, 0.04f, 0.45f});
    // Tufts of pointed blades; the tips wrap round the edges so the band tiles.
    for (int i = 0; i < 34; ++i) {
        // The tufts stand 128 / 34, about 3.8 pixels apart, each moved by up to 2 pixels either
        // way.
        const float x = i * 128.0f / 34 + 2 * Wobble(i, 1);
        // Maps the wobble from -1..1 to 0..1 first, so tips lie between rows 1 and 8, inside the
        // canvas and above the feet.
        const float tip = 1 + 7 * (0.5f + 0.5f * Wobble(i, 4));
        const float lean = 3 * Wobble(i, 7);
        // Gives 2.5 to 4 pixels on either side, so a foot is wider than the usual spacing and the
        // blades crowd together.
        const float half = 2.5f + 1.5f * (0.5f + 0.5f * Wobble(i, 9));
        const Color blade = i % 3 == 0 ? theme.edge : light;
        // A blade that crosses one side is drawn again a full width away, where the cut-off part
        // appears at the other side. The 128 must equal the canvas width set in Edge.
        for (float shift : {-128.0f, 0.0f, 128.0f}) {
            const std::vector<Vec2> shape{
                {x + shift - half, 15}, {x + shift + lean, tip}, {x + shift + half, 15}};
            canvas.FillPolygon(shape, blade);
        }
    }
    // A few flowers in the turf.
    for (int i = 0; i < 4; ++i) {
        // The centres stay between 10 and 114, so a flower with its radius of 2.2 never crosses a
        // side and needs no wrapped copies.
        const float x = 14 + i * 32 + 4 * Wobble(i, 3);
        canvas.FillCircle({x, 10}, 2.2f,
                          i % 2 ? Color::Rgb(255, 236, 90) : Color::Rgb(255, 255, 255));
        canvas.FillCircle({x, 10}, 0.9f, Color::Rgb(240, 150, 40));
    }
}

void PaintSandEdge(PixelCanvas& canvas, const StageTheme& theme) {
    const Color light = Lighter(theme.edge, 0.2f);
    // A soft crest: the top follows a gentle wave that tiles across the width.
    for (int x = 0; x < canvas.width(); ++x) {
        // The wave has a period of 64, so it runs exactly twice over the 128 columns and its end
        // meets its start. The crest moves between rows 9.5 and 14.5.
        const float crest = 12 + 2.5f * std::sin(x * 2 * engine::kPi / 64);
        for (int y = 0; y < 30; ++y) {
            if (y + 1 < crest) continue;
            // Measured from the crest and not from a fixed row, so the light band follows the
            // wave. A row that begins just above the crest gives a slightly negative t, hence the
            // clamp.
            const float t = (y - crest) / (30 - crest);
            Color c = engine::Lerp(light, theme.edgeDark, std::clamp(t, 0.0f, 1.0f));
            if (y < crest) c = c.WithAlpha(crest - y);
            canvas.Set(x, y, c);
        }
    }
    // Wind ripples and grains.
    for (int i = 0; i < 60; ++i) {
        // Multiples of an uneven step, wrapped by fmod, scatter the grains the same way on each
        // run without a random generator. Grain 4 lands at 149.2 - 128 = 21.2 across and 16 + 46.8
        // - 36 = 26.8 down.
        const float x = std::fmod(i * 37.3f, 128.0f), y = 16 + std::fmod(i * 11.7f, 12.0f);
        canvas.FillCircle({x, y}, 0.8f,
                          i % 2 ? Darker(theme.edge, 0.15f) : Lighter(theme.edge, 0.4f));
    }
    PaintEdgeShadow(canvas, 30, Darker(theme.groundDark, 0.3f).WithAlpha(0.35f));
}

void PaintSnowEdge(PixelCanvas& canvas, const StageTheme& theme) {
    // Takes the shaded edge colour 40 percent towards a pale blue, so the ice still follows the
    // theme.
    const Color ice = engine::Lerp(theme.edgeDark, Color::Rgb(150, 190, 230), 0.4f);
    PaintRows(canvas, 14, 29, {{0, theme.edge}, {0.7f, theme.edgeDark}, {1, ice}});
    // Lumps of snow along the top; they repeat every 32 pixels so the band tiles.
    for (int i = 0; i < 8; ++i) {
        // The radius alternates between 6 and 8, and the pair takes 32 pixels, which goes into the
        // width four times.
        const float x = i * 16.0f + 8, r = 6 + 2 * (i % 2);
        for (float shift : {-128.0f, 0.0f, 128.0f}) {
            // A larger lump is set a little higher, so the tops differ: row 8.9 for radius 6 and
            // row 6.2 for radius 8. The lower part sinks into the gradient that starts at row 14.
            canvas.FillCircle({x + shift, 17 - r * 0.35f}, r, theme.edge);
            canvas.FillCircle({x + shift - 2, 15 - r * 0.45f}, r * 0.45f, Color{1, 1, 1, 0.9f});
        }
    }
    for (int x = 0; x < canvas.width(); ++x) {
        canvas.Set(x, 29, Darker(ice, 0.15f));
        // Icicle drips under the cap.
        if (x % 11 == 3)
            canvas.FillPolygon(std::vector<Vec2>{{x - 1.5f, 29}, {x + 1.5f, 29}, {x + 0.0f, 35}},
                               Lighter(ice, 0.3f).WithAlpha(0.8f));
    }
    PaintEdgeShadow(canvas, 30, Color{0.15f, 0.2f, 0.35f, 0.3f});
}

void PaintDustEdge(PixelCanvas& canvas, const StageTheme& theme) {
    PaintRows(canvas, 15, 29, {{0, Lighter(theme.edge, 0.15f)}, {1, theme.edgeDark}});
    for (int x = 0; x < canvas.width(); ++x) {
        // The two waves run four times and three times over the 128 columns. Both are whole
        // numbers, so the surface joins up when the band repeats, though the sum looks irregular
        // within it.
        const float bump = 1.5f * std::sin(x * 2 * engine::kPi / 32) +
                           1.0f * std::sin(x * 2 * engine::kPi / 128 * 3);
        // Fills the gap between the bumpy surface and row 15, where the gradient starts, in that
        // gradient's first colour so no seam shows. Where the bumps add 2 or more the loop has
        // nothing to fill.
        for (int y = static_cast<int>(13 + bump); y < 15; ++y)
            canvas.Set(x, y, Lighter(theme.edge, 0.15f));
    }
    // Pebbles with a lit top.
    for (int i = 0; i < 22; ++i) {
        const float x = std::fmod(i * 23.7f, 128.0f), y = 18 + std::fmod(i * 7.3f, 9.0f),
                    r = 1.2f + (i % 3) * 0.7f;
        // The dark ellipse is larger and lies 0.6 pixels lower, so after the light one is drawn
        // over it a dark rim remains below the pebble.
        canvas.FillEllipse({x, y + 0.6f}, {r * 1.2f, r}, Darker(theme.edgeDark, 0.35f));
        canvas.FillEllipse({x, y}, {r * 1.1f, r * 0.85f}, Lighter(theme.edge, 0.1f));
    }
    PaintEdgeShadow(canvas, 29, Color{0, 0, 0.05f, 0.4f});
}

// Leaves are laid in three passes, dark, middle and light, each smaller and moved up and to the
// left, so the dark one stays visible at the lower right as shade. The dark circle at (64, 108)
// gets no lighter one and hides the top of the trunk.
void PaintRoundTree(PixelCanvas& c, Color leaves) {
    c.FillRoundedRect({58, 110}, {70, 190}, 4, Color::Rgb(112, 78, 50));
    c.StrokeLine({64, 140}, {44, 118}, 6, Color::Rgb(112, 78, 50));
    const Color dark = Darker(leaves, 0.25f), light = Lighter(leaves, 0.2f);
    for (auto [p, r] : {std::pair{Vec2(64, 66), 44.0f},
                        {Vec2(36, 98), 30.0f},
                        {Vec2(92, 96), 30.0f},
                        {Vec2(64, 108), 28.0f}})
        c.FillCircle(p, r, dark);
    for (auto [p, r] :
         {std::pair{Vec2(56, 58), 32.0f}, {Vec2(32, 90), 19.0f}, {Vec2(84, 84), 18.0f}})
        c.FillCircle(p, r, leaves);
    c.FillCircle({46, 48}, 14, light);
    c.FillCircle({26, 84}, 7, light);
}

// The heights are written for a picture 104 pixels high and moved down by o = 88, so the box's
// foot lands at 104 + 88 = 192, the bottom of the canvas. To move the whole bush, change o alone.
void PaintBush(PixelCanvas& c, Color leaves) {
    // Low and wide: it fills the lower half of the picture.
    const float o = 88;
    const Color dark = Darker(leaves, 0.25f);
    for (auto [p, r] :
         {std::pair{Vec2(40, 72 + o), 30.0f}, {Vec2(88, 70 + o), 32.0f}, {Vec2(64, 56 + o), 34.0f}})
        c.FillCircle(p, r, dark);
    c.FillRoundedRect({12, 64 + o}, {116, 104 + o}, 16, dark);
    c.FillCircle({58, 48 + o}, 22, leaves);
    c.FillCircle({34, 66 + o}, 16, leaves);
    c.FillCircle({90, 60 + o}, 18, leaves);
    for (auto p : {Vec2(44, 58 + o), Vec2(76, 50 + o), Vec2(98, 70 + o)})
        c.FillCircle(p, 3.5f, Color::Rgb(230, 70, 70));
}

void PaintCactus(PixelCanvas& c, bool tall) {
    const Color green = Color::Rgb(76, 150, 84), dark = Color::Rgb(48, 108, 60),
                light = Color::Rgb(120, 186, 110);
    // Draws one limb as three strokes. The green is 0.7 w wide and moved left by 0.15 w, so its
    // left side meets the dark stroke's and the dark shows only on the right: for w = 30 that is a
    // strip 9 pixels wide.
    const auto arm = [&](Vec2 a, Vec2 b, float w) {
        c.StrokeLine(a, b, w, dark);
        c.StrokeLine({a.x - w * 0.15f, a.y}, {b.x - w * 0.15f, b.y}, w * 0.7f, green);
        c.StrokeLine({a.x - w * 0.3f, a.y}, {b.x - w * 0.3f, b.y}, w * 0.18f, light);
    };
    if (tall) {
        arm({64, 188}, {64, 26}, 30);
        arm({64, 120}, {30, 120}, 18);
        // The upright part starts 2 pixels below the level part's centre line, so the two strokes
        // overlap and the elbow has no notch.
        arm({30, 122}, {30, 70}, 18);
        arm({64, 100}, {98, 100}, 18);
        arm({98, 102}, {98, 56}, 18);
        c.FillCircle({64, 22}, 6, Color::Rgb(250, 110, 150));
    } else {
        // A barrel cactus with a flower on top.
        c.FillEllipse({64, 150}, {40, 40}, dark);
        c.FillEllipse({60, 148}, {32, 36}, green);
        // The ribs go over both body ellipses, and the highlight after them, so it softens the
        // ribs it crosses.
        for (float x : {44.0f, 56.0f, 68.0f, 80.0f}) c.StrokeLine({x, 118}, {x, 180}, 2, dark);
        c.FillEllipse({50, 136}, {6, 16}, light.WithAlpha(0.6f));
        for (int i = 0; i < 5; ++i) {
            // Spaces five petals 72 degrees apart on a ring 8 wide and 6 high, flattened to look
            // tilted. The middle is drawn afterwards to cover their inner ends.
            const float a = i * 2 * engine::kPi / 5;
            c.FillEllipse({64 + 8 * std::cos(a), 112 + 6 * std::sin(a)}, {6, 5},
                          Color::Rgb(255, 200, 60));
        }
        c.FillCircle({64, 112}, 4, Color::Rgb(230, 110, 40));
    }
}

void PaintDesertRock(PixelCanvas& c) {
    const Color rock = Color::Rgb(176, 112, 70), dark = Color::Rgb(128, 76, 48),
                light = Color::Rgb(214, 152, 100);
    // The outline polygon is filled first and the smaller face is set inside it, so what is left
    // of the dark shape forms the rim. Changing a corner of one calls for moving the matching
    // corner of the other.
    const std::vector<Vec2> shape{{10, 190}, {22, 120},  {50, 96},
                                  {86, 104}, {112, 140}, {120, 190}};
    c.FillPolygon(shape, dark);
    const std::vector<Vec2> face{{18, 190}, {28, 126},  {52, 104},
                                 {82, 110}, {102, 142}, {108, 190}};
    c.FillPolygon(face, rock);
    const std::vector<Vec2> lit{{30, 128}, {52, 108}, {80, 114}, {60, 130}};
    c.FillPolygon(lit, light);
    c.StrokeLine({40, 150}, {90, 156}, 3, dark);
    c.StrokeLine({30, 172}, {100, 176}, 3, dark);
}

// The width factor scales the tiers sideways only; trunk and heights stay the same, so at 0.8 the
// tree is slimmer but as tall.
void PaintSnowPine(PixelCanvas& c, float width) {
    c.FillRoundedRect({58, 160}, {70, 192}, 3, Color::Rgb(96, 66, 46));
    const Color dark = Color::Rgb(38, 92, 78), light = Color::Rgb(60, 124, 96),
                snow = Color::Rgb(244, 248, 255);
    for (int i = 0; i < 4; ++i) {
        // Each tier starts above the base of the one before: tier 0 ends at row 70 and tier 1
        // begins at row 40. Going from the top down, a lower tier's tip therefore covers part of
        // the tier over it.
        const float top = 6.0f + i * 34, base = 70.0f + i * 32, half = (18.0f + i * 11) * width;
        c.FillPolygon(std::vector<Vec2>{{64, top}, {64 + half, base}, {64 - half, base}}, dark);
        // The lighter green covers just the left half and stops 6 pixels short of the corner,
        // leaving a dark rim on the left and a shaded right side.
        c.FillPolygon(std::vector<Vec2>{{64, top + 4}, {64, base - 2}, {64 - half + 6, base - 2}},
                      light);
        // A snow cap on each tier, thicker at the edges.
        c.FillPolygon(std::vector<Vec2>{{64, top},
                                        {64 + half * 0.45f, top + (base - top) * 0.45f},
                                        {64 + half * 0.15f, top + (base - top) * 0.4f},
                                        {64, top + (base - top) * 0.48f},
                                        {64 - half * 0.2f, top + (base - top) * 0.4f},
                                        {64 - half * 0.45f, top + (base - top) * 0.45f}},
                      snow);
        c.FillEllipse({64 + half * 0.8f, base - 2}, {half * 0.3f, 3.5f}, snow);
        c.FillEllipse({64 - half * 0.8f, base - 2}, {half * 0.3f, 3.5f}, snow);
    }
}

// Each ball is a bluish disc with a smaller white one moved up and to the left, which leaves the
// shade at the lower right. Going from the bottom ball up, the upper ones overlap those below.
void PaintSnowman(PixelCanvas& c) {
    const Color snow = Color::Rgb(246, 250, 255), shade = Color::Rgb(200, 214, 236);
    c.FillCircle({64, 160}, 32, shade);
    c.FillCircle({60, 156}, 28, snow);
    c.FillCircle({64, 108}, 24, shade);
    c.FillCircle({61, 105}, 21, snow);
    c.FillCircle({64, 68}, 18, shade);
    c.FillCircle({62, 66}, 16, snow);
    c.FillRoundedRect({46, 44}, {82, 50}, 2, Color::Rgb(40, 40, 48));
    c.FillRoundedRect({52, 20}, {76, 46}, 3, Color::Rgb(40, 40, 48));
    c.FillPolygon(std::vector<Vec2>{{64, 70}, {90, 74}, {64, 76}}, Color::Rgb(250, 140, 40));
    for (auto p : {Vec2(57, 62), Vec2(70, 62), Vec2(64, 100), Vec2(64, 114)})
        c.FillCircle(p, 2.5f, Color::Rgb(40, 40, 48));
    // The scarf lies around rows 84 to 86, just where the head ends and the middle ball begins, so
    // it hides the joint. It has to come after both.
    c.StrokeLine({44, 84}, {88, 86}, 8, Color::Rgb(220, 50, 50));
    c.StrokeLine({84, 86}, {90, 104}, 7, Color::Rgb(220, 50, 50));
    c.StrokeLine({40, 104}, {10, 84}, 3, Color::Rgb(110, 76, 50));
    c.StrokeLine({88, 104}, {118, 90}, 3, Color::Rgb(110, 76, 50));
}

void PaintMoonRock(PixelCanvas& c) {
    const Color rock = Color::Rgb(120, 120, 132), dark = Color::Rgb(78, 78, 90),
                light = Color::Rgb(168, 168, 180);
    // The ellipse reaches down to 170 + 34 = 204, past the canvas bottom at 192, so the rock ends
    // in a flat cut and appears to stand in the ground.
    c.FillEllipse({64, 170}, {58, 34}, dark);
    c.FillEllipse({60, 164}, {52, 30}, rock);
    c.FillEllipse({48, 152}, {24, 12}, light);
    c.FillCircle({82, 168}, 7, dark);
    c.FillCircle({36, 176}, 4, dark);
}

void PaintDome(PixelCanvas& c) {
    const Color metal = Color::Rgb(196, 204, 218), dark = Color::Rgb(120, 128, 146);
    c.FillRoundedRect({6, 150}, {122, 192}, 6, dark);
    // The shape is given by a distance that is negative inside. Taking the larger of two distances
    // keeps the part inside both: the circle and the half-plane above row 160, which gives a half
    // disc.
    c.FillShape(
        [](Vec2 p) {
            return std::max(PixelCanvas::CircleDistance(p, {64, 160}, 58), p.y - 160);
        },
        {0, 90}, {128, 162},
        [&](Vec2 p) {
            return engine::Lerp(Lighter(metal, 0.3f), dark,
                                std::clamp((p.x - 20) / 100, 0.0f, 1.0f));
        });
    // The outer seams start lower, at 104 + 30 * 0.6 = 122, because the dome's curve has dropped
    // there; a start at 104 would stick out above it.
    for (float x : {34.0f, 64.0f, 94.0f})
        c.StrokeLine({x, 104 + std::fabs(x - 64) * 0.6f}, {x, 160}, 2, dark);
    c.StrokeLine({8, 140}, {120, 140}, 2, dark);
    c.FillRoundedRect({52, 164}, {76, 192}, 4, Color::Rgb(60, 70, 90));
    for (float x : {22.0f, 104.0f}) c.FillCircle({x, 172}, 6, Color::Rgb(255, 214, 90));
    c.FillCircle({64, 100}, 4, Color::Rgb(255, 80, 80));
}

// The mast and its legs come first so that the dish covers the mast's top end.
void PaintAntenna(PixelCanvas& c) {
    const Color metal = Color::Rgb(186, 192, 206), dark = Color::Rgb(96, 102, 120);
    c.StrokeLine({64, 190}, {64, 90}, 6, dark);
    c.StrokeLine({40, 190}, {64, 130}, 4, dark);
    c.StrokeLine({88, 190}, {64, 130}, 4, dark);
    // The dish, tipped towards the sky.
    c.FillShape(
        [](Vec2 p) {
            return std::max(PixelCanvas::CircleDistance(p, {70, 40}, 56),
                            -PixelCanvas::CircleDistance(p, {92, 12}, 52));
        },
        {10, 0}, {128, 100},
        [&](Vec2 p) {
            return engine::Lerp(Lighter(metal, 0.3f), dark,
                                std::clamp((p.y - 20) / 80, 0.0f, 1.0f));
        });
    c.StrokeLine({52, 70}, {92, 30}, 3, dark);
    c.FillCircle({92, 30}, 5, Color::Rgb(255, 90, 90));
}

void PaintMoonFlag(PixelCanvas& c) {
    // The racing team's banner: orange with a white star over a hill.
    c.StrokeLine({30, 190}, {30, 20}, 5, Color::Rgb(200, 204, 214));
    c.FillCircle({30, 20}, 5, Color::Rgb(230, 232, 240));
    c.FillRoundedRect({32, 24}, {116, 80}, 2, Color::Rgb(255, 140, 30));
    c.FillRoundedRect({32, 24}, {116, 32}, 2, Color::Rgb(255, 180, 80));
    c.FillPolygon(std::vector<Vec2>{{32, 80}, {58, 58}, {78, 66}, {98, 54}, {116, 68}, {116, 80}},
                  Color::Rgb(200, 90, 20));
    std::vector<Vec2> star;
    // Ten corners, 36 degrees apart, take turns between radius 14 and 6 to form a star of five
    // points. Starting at -pi / 2 puts the first point straight up, as y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const float a = -engine::kPi / 2 + i * engine::kPi / 5, r = i % 2 ? 6.0f : 14.0f;
        star.push_back({74 + r * std::cos(a), 46 + r * std::sin(a)});
    }
    c.FillPolygon(star, kWhite);
}

}  // namespace

// Any decor name other than these three, an empty one included, gives Hills, so a new kind of
// stage needs its own line here.
StageKind KindOf(const StageTheme& theme) {
    if (theme.decor == "cacti") return StageKind::Desert;
    if (theme.decor == "pines") return StageKind::Snow;
    if (theme.decor == "craters") return StageKind::Moon;
    return StageKind::Hills;
}

// The kind is in the key along with the colours because it changes the noise seed, the light
// colour and the strength of the layers.
TexturePtr StageArt::Ground(engine::Engine& engine, const StageTheme& theme, StageKind kind) {
    return Cached(
        engine, "ground/" + std::to_string(static_cast<int>(kind)) + "/" + ColourKey(theme),
        [&theme, kind] {
            // Mottled earth with faint layers and a few small pebbles; larger stones are placed in
            // the ground as pictures of their own, so the repeat of this tile does not show.
            constexpr int kSize = 256;
            // Kinds are 7 apart while the octaves below add at most 2, so no two kinds share a
            // noise seed.
            const uint32_t seed = 31u + static_cast<uint32_t>(kind) * 7u;
            const Color light = Lighter(theme.ground, kind == StageKind::Snow ? 0.22f : 0.16f);
            const Color dark = theme.groundDark;
            const float layering = kind == StageKind::Desert ? 0.22f : 0.1f;
            PixelCanvas c(kSize, kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    float n = 0, weight = 0.55f, total = 0;
                    for (int octave = 0; octave < 3; ++octave) {
                        // The periods are 4, 8 and 16, and the coordinates run through exactly one
                        // period over the 256 pixels, so each octave meets itself at the tile's
                        // sides. The patches are 64, 32 and 16 pixels in size.
                        const int period = 4 << octave;
                        n += weight *
                             ProceduralTextures::TileNoise(x * period / static_cast<float>(kSize),
                                                           y * period / static_cast<float>(kSize),
                                                           period, seed + octave);
                        total += weight;
                        weight *= 0.5f;
                    }
                    // The weights 0.55, 0.275 and 0.1375 add up to 0.9625; dividing by that sum
                    // brings n back to the range of a single noise value.
                    n /= total;
                    // The layers repeat every 32 rows, eight times in the tile. The noise bends
                    // them by shifting the row, and its period of 8 equals 256 / 32, so the bend
                    // also joins at the left and right sides.
                    const float band = std::sin(
                        (y + 10 * ProceduralTextures::TileNoise(x / 32.0f, 0.5f, 8, seed)) * 2 *
                        engine::kPi / 32);
                    // The layers move t by at most 0.11 in the desert and 0.05 elsewhere, so the
                    // mottling stays in charge.
                    const float t = std::clamp(n + layering * band * 0.5f, 0.0f, 1.0f);
                    // The theme's ground colour sits at t = 0.5 and the two halves blend away from
                    // it: 0.25 is halfway between dark and ground, 0.75 halfway between ground and
                    // light.
                    c.Set(x, y,
                          t < 0.5f ? engine::Lerp(dark, theme.ground, t * 2)
                                   : engine::Lerp(theme.ground, light, (t - 0.5f) * 2));
                }
            for (int i = 0; i < 9; ++i) {
                // Keeps pebble centres between 8 and 248. The widest reaches under 5 pixels from
                // its centre, so none is cut at a side, where the repeat would show a broken one.
                const float px = 8 + std::fmod(i * 97.3f, kSize - 16.0f),
                            py = 8 + std::fmod(i * 61.7f + 13, kSize - 16.0f);
                const float r = 1.5f + (i % 3);
                c.FillEllipse({px, py + 0.8f}, {r * 1.3f, r}, Darker(dark, 0.3f));
                c.FillEllipse({px, py}, {r * 1.2f, r * 0.85f}, engine::Lerp(dark, light, 0.5f));
            }
            return c.ToTexture();
        });
}

TexturePtr StageArt::Stone(engine::Engine& engine, const StageTheme& theme, int variant) {
    return Cached(
        engine, "stone/" + std::to_string(variant % 3) + "/" + ColourKey(theme), [&theme, variant] {
            // A stone buried in the earth: rounded, lit from above, a little darker than the earth.
            PixelCanvas c(64, 48);
            // Takes the dark earth 45 percent towards grey, then 15 percent towards the ground
            // colour, so stones differ from the soil yet still match the theme.
            const Color base =
                engine::Lerp(engine::Lerp(theme.groundDark, Color::Rgb(128, 124, 118), 0.45f),
                             theme.ground, 0.15f);
            // Half-width and half-height change in different orders: 26 by 19, 30 by 22 and 34 by
            // 16 for variants 0, 1 and 2, so the stones differ in shape and not just in size.
            const float w = 26 + 4 * (variant % 3), h = 16 + 3 * ((variant + 1) % 3);
            c.FillEllipse({32, 25}, {w + 2, h + 2},
                          Darker(theme.groundDark, 0.35f).WithAlpha(0.8f));
            c.FillEllipse({32, 24}, {w, h}, base);
            c.FillEllipse({28, 18}, {w * 0.6f, h * 0.45f}, Lighter(base, 0.25f));
            c.FillEllipse({24, 14}, {w * 0.25f, h * 0.18f}, Lighter(base, 0.5f));
            if (variant % 3 == 1) c.StrokeLine({38, 14}, {44, 30}, 1.5f, Darker(base, 0.35f));
            return c.ToTexture();
        });
}

TexturePtr StageArt::Edge(engine::Engine& engine, const StageTheme& theme, StageKind kind) {
    return Cached(engine, "edge/" + std::to_string(static_cast<int>(kind)) + "/" + ColourKey(theme),
                  [&theme, kind] {
                      // The edge painters rely on this size: their wrapped copies lie 128 pixels
                      // away, their waves fit into 128 columns and their row numbers assume 40
                      // rows. Change it only together with them.
                      PixelCanvas canvas(128, 40);
                      switch (kind) {
                          case StageKind::Hills:
                              PaintGrassEdge(canvas, theme);
                              break;
                          case StageKind::Desert:
                              PaintSandEdge(canvas, theme);
                              break;
                          case StageKind::Snow:
                              PaintSnowEdge(canvas, theme);
                              break;
                          case StageKind::Moon:
                              PaintDustEdge(canvas, theme);
                              break;
                      }
                      return canvas.ToTexture();
                  });
}

// Reads nothing from the theme, so the kind alone makes the key and stages of one kind share the
// picture.
TexturePtr StageArt::EdgeShade(engine::Engine& engine, StageKind kind) {
    return Cached(engine, "edge-shade/" + std::to_string(static_cast<int>(kind)), [kind] {
        const Color dark =
            kind == StageKind::Snow ? Color{0.2f, 0.25f, 0.45f, 1} : Color{0.12f, 0.07f, 0.03f, 1};
        PixelCanvas c(4, 32);
        for (int y = 0; y < 32; ++y) {
            const float t = y / 31.0f;
            // Squaring makes the shade fall off fast and end softly: alpha is 0.3 in the top row,
            // about 0.075 halfway down and 0 in the last row. The columns are all alike, so a few
            // are enough.
            for (int x = 0; x < 4; ++x) c.Set(x, y, dark.WithAlpha(0.3f * (1 - t) * (1 - t)));
        }
        return c.ToTexture();
    });
}

TexturePtr StageArt::Coin(engine::Engine& engine) {
    return Cached(engine, "coin", [] {
        PixelCanvas c(64, 64);
        const Vec2 mid(32, 32);
        // The dark disc is 3 pixels larger in radius than the gold one drawn next, and what
        // remains of it is the coin's rim.
        c.FillCircle(mid, 31, Color::Rgb(156, 96, 10));
        c.FillShape(
            [mid](Vec2 p) { return PixelCanvas::CircleDistance(p, mid, 28); }, {0, 0}, {64, 64},
            [](Vec2 p) {
                return engine::Lerp(Color::Rgb(255, 236, 110), Color::Rgb(232, 150, 24), p.y / 64);
            });
        c.FillRing(mid, 20, 22.5f, Color::Rgb(200, 120, 16, 200));
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            const float a = -engine::kPi / 2 + i * engine::kPi / 5, r = i % 2 ? 6.0f : 14.0f;
            star.push_back({mid.x + r * std::cos(a), mid.y + 1 + r * std::sin(a)});
        }
        std::vector<Vec2> shadow;
        // The shadow is the same star moved 1.5 pixels right and down, and it must be filled
        // before the star to show only along its lower right.
        for (Vec2 p : star) shadow.push_back({p.x + 1.5f, p.y + 1.5f});
        c.FillPolygon(shadow, Color::Rgb(196, 112, 14));
        c.FillPolygon(star, Color::Rgb(255, 246, 176));
        c.FillEllipse({22, 16}, {9, 5}, Color{1, 1, 1, 0.55f});
        return c.ToTexture();
    });
}

TexturePtr StageArt::FuelCan(engine::Engine& engine) {
    return Cached(engine, "fuel", [] {
        PixelCanvas c(64, 80);
        const Color red = Color::Rgb(222, 44, 40), dark = Color::Rgb(118, 16, 16);
        // Handle: a loop over the top left.
        c.StrokeLine({14, 20}, {16, 6}, 6, dark);
        c.StrokeLine({16, 6}, {38, 6}, 6, dark);
        c.StrokeLine({38, 6}, {40, 20}, 6, dark);
        // Spout with a yellow cap at the top right.
        c.FillRoundedRect({42, 4}, {56, 20}, 3, dark);
        c.FillRoundedRect({44, 2}, {54, 10}, 2, Color::Rgb(255, 204, 40));
        // Drawn after the handle and the spout so that the body covers their lower ends, which
        // reach down to row 20 while the body starts at row 14.
        c.FillRoundedRect({6, 14}, {58, 79}, 8, dark);
        c.FillShape(
            [](Vec2 p) {
                return PixelCanvas::RoundedRectDistance(p, {9, 17}, {55, 76}, 6);
            },
            {0, 0}, {64, 80},
            [red](Vec2 p) {
                // The body runs from x = 9 to 55, so dividing by 46 takes the blend from light at
                // the left side to dark at the right.
                return engine::Lerp(Lighter(red, 0.2f), Darker(red, 0.25f), (p.x - 9) / 46);
            });
        // The embossed cross of a jerry can.
        c.StrokeLine({17, 26}, {47, 68}, 5, Darker(red, 0.35f));
        c.StrokeLine({47, 26}, {17, 68}, 5, Darker(red, 0.35f));
        // These strokes are thinner and lie one pixel up and to the left of the dark ones, so a
        // dark edge remains on the lower right and the cross looks raised.
        c.StrokeLine({16, 25}, {46, 67}, 3, Lighter(red, 0.3f));
        c.StrokeLine({46, 25}, {16, 67}, 3, Lighter(red, 0.3f));
        c.FillRoundedRect({12, 20}, {16, 72}, 2, Color{1, 1, 1, 0.35f});
        return c.ToTexture();
    });
}

namespace {

// The sign's board and post without a number.
TexturePtr SignBoard(engine::Engine& engine, StageKind kind) {
    return Cached(engine, "sign-board/" + std::to_string(static_cast<int>(kind)), [kind] {
        PixelCanvas c(128, 128);
        const bool metal = kind == StageKind::Moon;
        const Color post = metal ? Color::Rgb(150, 156, 170) : Color::Rgb(120, 80, 46);
        const Color board = metal ? Color::Rgb(62, 72, 96) : Color::Rgb(206, 150, 86);
        const Color edge = metal ? Color::Rgb(190, 196, 210) : Color::Rgb(116, 72, 36);
        c.FillRoundedRect({56, 60}, {72, 128}, 3, Darker(post, 0.25f));
        c.FillRoundedRect({58, 60}, {66, 128}, 2, post);
        c.FillRoundedRect({4, 10}, {124, 74}, 10, edge);
        c.FillRoundedRect({9, 15}, {119, 69}, 7, board);
        if (!metal) {
            c.StrokeLine({12, 34}, {116, 34}, 1.5f, Darker(board, 0.18f));
            c.StrokeLine({12, 52}, {116, 52}, 1.5f, Darker(board, 0.18f));
        } else {
            for (float x : {16.0f, 112.0f}) c.FillCircle({x, 42}, 3, edge);
        }
        // The snow comes last because it lies over the top edge of the finished board.
        if (kind == StageKind::Snow) {
            c.FillRoundedRect({2, 4}, {126, 16}, 6, Color::Rgb(248, 250, 255));
            c.FillCircle({30, 8}, 8, Color::Rgb(248, 250, 255));
            c.FillCircle({92, 9}, 7, Color::Rgb(248, 250, 255));
        }
        return c.ToTexture();
    });
}

// Composites white-with-coverage text pixels in colour over 0xRRGGBBAA pixels.
void BlendText(std::vector<uint32_t>& pixels, int width, int height, const engine::TextBitmap& text,
               int left, int top, Color color) {
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) {
            const int px = left + x, py = top + y;
            // Text that reaches past the board is cut off here, which also keeps the index below
            // within the vector.
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const float a =
                (text.rgba[static_cast<size_t>(y) * text.width + x] & 0xFFu) / 255.0f * color.a;
            if (a <= 0) continue;
            uint32_t& dst = pixels[static_cast<size_t>(py) * width + px];
            // Blends one channel and puts it back in its place: text 1 over 0 at a = 0.5 gives
            // 127.5, rounded to 128, before the shift. All channels read the old pixel, since dst
            // is assigned once they are joined.
            const auto channel = [&](int shift, float src) {
                const float d = ((dst >> shift) & 0xFFu) / 255.0f;
                return static_cast<uint32_t>(std::lround((src * a + d * (1 - a)) * 255)) << shift;
            };
            // Keeps the larger of the two alphas, so text on the opaque board leaves it opaque.
            const uint32_t alpha =
                std::max(dst & 0xFFu, static_cast<uint32_t>(std::lround(a * 255)));
            dst = channel(24, color.r) | channel(16, color.g) | channel(8, color.b) | alpha;
        }
}

}  // namespace

TexturePtr StageArt::Sign(engine::Engine& engine, StageKind kind, int metres) {
    const std::string text = std::to_string(metres) + " m";
    return Cached(engine, "sign/" + std::to_string(static_cast<int>(kind)) + "/" + text,
                  [&engine, kind, text] {
                      // This maker reaches Cached a second time through SignBoard, so the store
                      // must allow a request while another is being made. A renderer has already
                      // been found by then, so board is not null for want of one.
                      const TexturePtr board = SignBoard(engine, kind);
                      // Works on a vector of its own, so the shared board stays blank for the next
                      // number.
                      std::vector<uint32_t> pixels = board->pixels();
                      engine::UiModule* ui = engine::UiModule::Of(engine);
                      engine::TextRequest request;
                      request.text = text;
                      request.pixelSize = 30;
                      request.bold = true;
                      engine::TextBitmap bitmap;
                      if (ui) {
                          // Few sizes, so the font is opened at most three times.
                          for (int size : {24, 20})
                              if (ui->fonts().Measure(request).x > 100) request.pixelSize = size;
                          // Without a UI module, or when rendering fails, the sign is still made
                          // and simply shows no number.
                          if (ui->fonts().Render(request, bitmap)) {
                              const Color ink = kind == StageKind::Moon ? Color::Rgb(255, 214, 80)
                                                                        : Color::Rgb(70, 38, 14);
                              BlendText(pixels, board->width(), board->height(), bitmap,
                                        64 - bitmap.width / 2, 43 - bitmap.height / 2, ink);
                          }
                      }
                      return std::make_shared<engine::Texture>(board->width(), board->height(),
                                                               std::move(pixels));
                  });
}

TexturePtr StageArt::FinishBanner(engine::Engine& engine) {
    return Cached(engine, "finish-banner", [&engine] {
        PixelCanvas c(256, 64);
        c.FillRoundedRect({0, 0}, {256, 64}, 8, Color::Rgb(30, 30, 36));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 32; ++col) {
                // Only every other square is painted; the dark panel underneath serves as the
                // black ones.
                if ((row + col) % 2) continue;
                const float x = col * 8.0f, y = row == 0 ? 2.0f : 54.0f;
                c.FillRoundedRect({x, y}, {x + 8, y + 8}, 0.5f, kWhite);
            }
        // The red panel covers rows 12 to 52, between the two checkered rows, which end at 10 and
        // begin again at 54.
        c.FillRoundedRect({4, 12}, {252, 52}, 4, Color::Rgb(220, 40, 44));
        c.FillRoundedRect({4, 12}, {252, 22}, 4, Color::Rgb(238, 84, 80));
        PaintText(engine, c, "FINISH", 30, {128, 33}, kWhite, 220);
        return c.ToTexture();
    });
}

TexturePtr StageArt::GatePost(engine::Engine& engine) {
    return Cached(engine, "gate-post", [] {
        PixelCanvas c(16, 128);
        for (int i = 0; i < 8; ++i)
            c.FillRoundedRect({2, i * 16.0f}, {14, i * 16.0f + 16}, 0,
                              i % 2 ? Color::Rgb(230, 40, 44) : Color::Rgb(248, 248, 248));
        // A light strip on the left and a dark one on the right, both see-through, make the flat
        // stripes look like a round post.
        c.FillRoundedRect({2, 0}, {5, 128}, 0, Color{1, 1, 1, 0.35f});
        c.FillRoundedRect({11, 0}, {14, 128}, 0, Color{0, 0, 0, 0.2f});
        return c.ToTexture();
    });
}

TexturePtr StageArt::CheckeredFlag(engine::Engine& engine) {
    return Cached(engine, "flag", [] {
        PixelCanvas c(128, 96);
        c.StrokeLine({6, 96}, {6, 4}, 5, Color::Rgb(90, 90, 100));
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col) {
                // The wave is the height of a square's left side. The right side uses the same
                // formula for col + 1, which is the next square's left side, so the columns meet
                // without gaps.
                const float x = 9 + col * 14.0f, wave = 5 * std::sin(col * 0.8f);
                const float y = 6 + row * 10.0f + wave;
                c.FillPolygon(
                    std::vector<Vec2>{{x, y},
                                      {x + 14, y + 5 * std::sin((col + 1) * 0.8f) - wave},
                                      {x + 14, y + 10 + 5 * std::sin((col + 1) * 0.8f) - wave},
                                      {x, y + 10}},
                    (row + col) % 2 ? Color::Rgb(24, 24, 28) : kWhite);
            }
        return c.ToTexture();
    });
}

// Both counts of squares, 8 rows and 2 columns, are even, so when the picture is repeated no two
// squares of one colour meet at the seam.
TexturePtr StageArt::FinishLine(engine::Engine& engine) {
    return Cached(engine, "finish-line", [] {
        PixelCanvas c(16, 64);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 2; ++col)
                c.FillRoundedRect({col * 8.0f, row * 8.0f}, {col * 8.0f + 8, row * 8.0f + 8}, 0,
                                  (row + col) % 2 ? Color::Rgb(24, 24, 28) : kWhite);
        return c.ToTexture();
    });
}

// These counts must match the branches in Decor, which wraps its variant by them: a picture added
// there is not reached until its count is raised here.
int StageArt::DecorVariants(StageKind kind) {
    switch (kind) {
        case StageKind::Hills:
            return 3;
        case StageKind::Desert:
            return 3;
        case StageKind::Snow:
            return 3;
        case StageKind::Moon:
            return 4;
    }
    return 1;
}

// Width over height of the canvas in Decor, which is the same for all kinds and variants. Change
// the two together, or the pictures would be stretched.
float StageArt::DecorAspect(StageKind, int) {
    return 128.0f / 192.0f;
}

TexturePtr StageArt::Decor(engine::Engine& engine, StageKind kind, int variant) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: with 3 variants, -1 becomes 2. Doing this before the key is built
    // lets variants 0 and 3 share one texture.
    variant = ((variant % DecorVariants(kind)) + DecorVariants(kind)) % DecorVariants(kind);
    const std::string key =
        "decor/" + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(variant);
    return Cached(engine, key, [kind, variant] {
        PixelCanvas c(128, 192);
        switch (kind) {
            case StageKind::Hills:
                if (variant == 2)
                    PaintBush(c, Color::Rgb(92, 170, 70));
                else
                    PaintRoundTree(
                        c, variant == 0 ? Color::Rgb(84, 168, 72) : Color::Rgb(120, 184, 64));
                break;
            case StageKind::Desert:
                if (variant == 2)
                    PaintDesertRock(c);
                else
                    PaintCactus(c, variant == 0);
                break;
            case StageKind::Snow:
                if (variant == 2)
                    PaintSnowman(c);
                else
                    PaintSnowPine(c, variant == 0 ? 1.0f : 0.8f);
                break;
            case StageKind::Moon:
                if (variant == 0)
                    PaintMoonRock(c);
                else if (variant == 1)
                    PaintDome(c);
                else if (variant == 2)
                    PaintAntenna(c);
                else
                    PaintMoonFlag(c);
                break;
        }
        return c.ToTexture();
    });
}

TexturePtr StageArt::Crater(engine::Engine& engine) {
    return Cached(engine, "crater", [] {
        // A crater seen from the side: a low rim of dust around a dark hollow, lit from above.
        PixelCanvas c(128, 64);
        const Color rim = Color::Rgb(150, 150, 160), shade = Color::Rgb(96, 96, 108);
        c.FillShape(
            [](Vec2 p) {
                // Squeezing x by 40 / 62 turns the circle test into an ellipse reaching 62 pixels
                // to either side and 40 up from the bottom edge. The second term cuts away what
                // lies below row 64.
                return std::max(
                    PixelCanvas::CircleDistance({(p.x - 64) / 62 * 40 + 64, p.y}, {64, 64}, 40),
                    -(64 - p.y));
            },
            {0, 20}, {128, 64},
            [&](Vec2 p) {
                return engine::Lerp(Lighter(rim, 0.15f), shade, engine::Clamp01((p.y - 24) / 40));
            });
        c.FillEllipse({64, 30}, {46, 7}, Color::Rgb(54, 54, 64));
        c.FillEllipse({64, 32}, {40, 4.5f}, Color::Rgb(38, 38, 48));
        c.FillEllipse({64, 25}, {50, 3}, Color{1, 1, 1, 0.25f});
        return c.ToTexture();
    });
}

TexturePtr StageArt::Planet(engine::Engine& engine) {
    return Cached(engine, "planet", [] {
        PixelCanvas c(128, 128);
        const Vec2 mid(64, 64);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Measures from the pixel's middle, hence the 0.5, and scales so that 1 is the
                // edge of the canvas.
                const float d = (Vec2(x + 0.5f, y + 0.5f) - mid).Length() / 64;
                if (d > 1) continue;
                // The glow is full up to d = 0.7, about 45 pixels out, which is just past the
                // disc's radius of 42, and fades to nothing at the canvas edge.
                const float glow = engine::Clamp01((1 - d) / 0.3f);
                c.Set(x, y, Color{0.45f, 0.65f, 1, glow * glow * 0.35f});
            }
        const Vec2 o(64, 64);
        c.FillShape(
            [o](Vec2 p) { return PixelCanvas::CircleDistance(p, o, 42); }, {20, 20}, {108, 108},
            [o](Vec2 p) {
                const float land = ProceduralTextures::TileNoise(p.x / 13, p.y / 13, 16, 77);
                Color sea = engine::Lerp(Color::Rgb(60, 130, 220), Color::Rgb(24, 60, 140),
                                         engine::Clamp01((p - o).Length() / 42));
                Color ground = engine::Lerp(Color::Rgb(90, 170, 90), Color::Rgb(60, 120, 60),
                                            engine::Clamp01((p - o).Length() / 42));
                // The steep factor makes a narrow coast: noise of 0.55 or less is sea, and from
                // about 0.63 it is all land.
                Color c2 = engine::Lerp(sea, ground, engine::Clamp01((land - 0.55f) * 12));
                c2 = engine::Lerp(
                    c2, kWhite,
                    0.75f *
                        engine::Clamp01(
                            (ProceduralTextures::TileNoise(p.x / 8 + 3, p.y / 18, 16, 5) - 0.66f) *
                            10));
                // Night side to the lower right.
                const float lit = engine::Clamp01(0.5f + ((o.x - p.x) + (o.y - p.y)) / 75);
                return engine::Lerp(Darker(c2, 0.75f), c2, lit);
            });
        return c.ToTexture();
    });
}

TexturePtr StageArt::Glow(engine::Engine& engine) {
    return Cached(engine, "glow", [] { return ProceduralTextures::SoftCircle(32, kWhite); });
}

TexturePtr StageArt::Chip(engine::Engine& engine) {
    return Cached(engine, "chip", [] {
        PixelCanvas c(8, 8, kWhite);
        return c.ToTexture();
    });
}

TexturePtr StageArt::Cloud(engine::Engine& engine, int variant) {
    return Cached(engine, "cloud" + std::to_string(variant % 3), [variant] {
        PixelCanvas canvas(256, 128);
        const uint32_t seed = 17u + static_cast<uint32_t>(variant % 3) * 31u;
        std::vector<std::pair<Vec2, float>> puffs{
            {{60, 86}, 34}, {{104, 64}, 44}, {{156, 70}, 40}, {{200, 88}, 28}};
        // Changes the puffs in place, so both passes below draw the same shapes. The shift depends
        // on the old x and the radius on y, which stays as it was.
        for (auto& [c, r] : puffs) {
            c.x += (ProceduralTextures::TileNoise(c.x * 0.05f, 1, 64, seed) - 0.5f) * 20;
            r *= 0.85f + 0.3f * ProceduralTextures::TileNoise(c.y * 0.1f, 3, 64, seed);
        }
        const Color shade = Color::Rgb(208, 226, 242), white = Color::Rgb(255, 255, 255);
        for (const auto& [c, r] : puffs) canvas.FillCircle(c, r, shade);
        canvas.FillRoundedRect({30, 80}, {228, 116}, 18, shade);
        // The white puffs are smaller and moved up and to the left, leaving the shade visible
        // along the underside. All the shade must be down first, or one puff's shade would cover
        // its neighbour's white.
        for (const auto& [c, r] : puffs) canvas.FillCircle({c.x - 3, c.y - 6}, r * 0.92f, white);
        canvas.FillRoundedRect({36, 74}, {222, 104}, 15, white);
        return canvas.ToTexture();
    });
}

TexturePtr StageArt::Sun(engine::Engine& engine) {
    return Cached(engine, "sun", [] {
        PixelCanvas canvas(192, 192);
        const Vec2 c(96, 96);
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 192; ++x) {
                const float d = (Vec2(x + 0.5f, y + 0.5f) - c).Length() / 96;
                // In the corners d exceeds 1, and pow of a negative number with the exponent 2.2
                // is not a number, so the clamp must come first. Halfway out the alpha is about
                // 0.12.
                const float glow = std::pow(engine::Clamp01(1 - d), 2.2f) * 0.55f;
                canvas.Set(x, y, Color{1, 0.97f, 0.8f, glow});
            }
        }
        // The discs follow the glow because the loop above sets every pixel and would wipe them
        // out.
        canvas.FillCircle(c, 34, Color::Rgb(255, 247, 210));
        canvas.FillCircle(c, 30, Color::Rgb(255, 253, 235));
        return canvas.ToTexture();
    });
}

}  // namespace content
