/*
 * Paints the settings icons from simple shapes and hands them out as sprites. Each public function
 * pairs a cache key with a painter and passes both to kit::Painted; the painters depend on nothing
 * but their arguments, so a key stands for one fixed picture. Coordinates are canvas pixels with y
 * growing downwards, and later shapes cover earlier ones, so the order of the calls matters.
 */
#include "content/settings/SettingsArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "screens/kit/PaintedSprite.h"

namespace content::settings_art {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;

// The shapes use fixed coordinates made for a 128 pixel square; changing this alone crops or pads
// the pictures and does not scale them.
constexpr int kSide = 128;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSlash = Color::Rgb(235, 64, 52);

// A red bar from the upper left to the lower right: the picture's "off".
void StrikeThrough(PixelCanvas& c) {
    // The dark bar goes first, wider (16 against 11) and 2 pixels down and right, so that it shows
    // as a soft edge around the red one and separates it from the white picture.
    c.StrokeLine({22, 22}, {106, 106}, 16, Color{0, 0, 0, 0.35f});
    c.StrokeLine({20, 20}, {104, 104}, 11, kSlash);
}

PixelCanvas PaintMusicNote(bool on) {
    PixelCanvas c(kSide, kSide);
    c.FillEllipse({38, 94}, {17, 12}, kWhite);
    c.FillEllipse({90, 84}, {17, 12}, kWhite);
    c.StrokeLine({52, 92}, {52, 28}, 8, kWhite);
    c.StrokeLine({104, 82}, {104, 18}, 8, kWhite);
    // The corners match the outer edges of the stems: a stem 8 wide at x 52 begins at 48, and the
    // one at 104 ends at 108. The beam tilts because the right note sits 10 higher.
    const std::vector<Vec2> beam = {{48, 24}, {108, 12}, {108, 32}, {48, 44}};
    c.FillPolygon(beam, kWhite);
    if (!on) StrikeThrough(c);
    return c;
}

PixelCanvas PaintSpeaker(bool on) {
    PixelCanvas c(kSide, kSide);
    const std::vector<Vec2> cone = {{14, 48}, {38, 48}, {68, 20}, {68, 108}, {38, 80}, {14, 80}};
    c.FillPolygon(cone, kWhite);
    if (on) {
        // Two arcs of sound in front of the cone.
        for (float r : {24.0f, 42.0f}) {
            // The function is negative inside the shape, and taking the largest of three terms
            // keeps only what lies inside all of them: a ring 9 thick at radius r, a wedge opening
            // to the right, and the half-plane from x = 74 on. For r = 24 the point (94, 64) gives
            // max(-4.5, -26.4, -20) = -4.5 and is painted; its mirror (46, 64) is on the ring too,
            // but the wedge term is +26.4 and rules it out.
            c.FillShape(
                [r](Vec2 p) {
                    const Vec2 centre{70, 64};
                    const float d = std::abs((p - centre).Length() - r) - 4.5f;
                    const float side = std::abs(p.y - centre.y) - (p.x - centre.x) * 1.1f;
                    return std::max({d, side, centre.x + 4 - p.x});
                },
                {70, 10}, {122, 118}, kWhite);
        }
    } else {
        // The cross takes the place of the arcs, beside the cone, so the speaker itself stays
        // whole; the other switch pictures are struck through instead.
        c.StrokeLine({84, 44}, {116, 84}, 10, kSlash);
        c.StrokeLine({116, 44}, {84, 84}, 10, kSlash);
    }
    return c;
}

// A car side-on, 102 wide and 56 high, its wheels standing on y = at.y.
void PaintCarShape(PixelCanvas& c, Vec2 at, Color color) {
    // The outline runs from the lower left over the roof to the lower right, and the closing edge
    // forms the floor. Heights are subtracted from at.y because y grows downwards. With at.x = 13
    // the car spans 13 to 115, leaving 13 pixels on both sides of the canvas.
    const std::vector<Vec2> body = {{at.x, at.y - 14},       {at.x + 8, at.y - 30},
                                    {at.x + 30, at.y - 32},  {at.x + 42, at.y - 54},
                                    {at.x + 70, at.y - 54},  {at.x + 82, at.y - 32},
                                    {at.x + 100, at.y - 30}, {at.x + 102, at.y - 14}};
    c.FillPolygon(body, color);
    c.FillCircle({at.x + 24, at.y - 12}, 13, color);
    c.FillCircle({at.x + 80, at.y - 12}, 13, color);
}

PixelCanvas PaintGhostCar(bool on) {
    PixelCanvas c(kSide, kSide);
    // The ghost drives above, faded: the best run beside the player's car.
    PaintCarShape(c, {13, 64}, Color{1, 1, 1, 0.45f});
    // This car's roof is at 120 - 54 = 66, just under the ghost's wheels, which end at 65, so the
    // two do not overlap.
    PaintCarShape(c, {13, 120}, kWhite);
    if (!on) StrikeThrough(c);
    return c;
}

PixelCanvas PaintLightBulb(bool on) {
    PixelCanvas c(kSide, kSide);
    c.FillCircle({64, 52}, 30, kWhite);
    // Starts at y 70, inside the circle that reaches down to 82, so glass and neck merge. The two
    // bars below leave gaps of 3 pixels and read as the socket.
    const std::vector<Vec2> neck = {{46, 70}, {82, 70}, {76, 90}, {52, 90}};
    c.FillPolygon(neck, kWhite);
    c.FillRoundedRect({50, 93}, {78, 101}, 4, kWhite);
    c.FillRoundedRect({54, 104}, {74, 112}, 4, kWhite);
    if (on) {
        // Only the first entry names the pair type; the plain braces after it take their type from
        // that one, so it must stay explicit.
        for (const auto& [a, b] : {std::pair<Vec2, Vec2>{{64, 4}, {64, 14}},
                                   {{22, 20}, {30, 28}},
                                   {{106, 20}, {98, 28}},
                                   {{8, 54}, {20, 54}},
                                   {{120, 54}, {108, 54}}})
            c.StrokeLine(a, b, 7, kWhite);
    } else {
        StrikeThrough(c);
    }
    return c;
}

PixelCanvas PaintCheckMark() {
    PixelCanvas c(kSide, kSide);
    // The shadow is 2 larger and 4 lower than the green disc: it reaches down to 124 against 118,
    // while at the top it stays hidden, 8 against 6.
    c.FillCircle({64, 66}, 58, Color{0, 0, 0, 0.3f});
    c.FillCircle({64, 62}, 56, Color::Rgb(76, 187, 72));
    c.StrokeLine({34, 64}, {56, 86}, 14, kWhite);
    c.StrokeLine({56, 86}, {96, 40}, 14, kWhite);
    return c;
}

PixelCanvas PaintGlobe() {
    PixelCanvas c(kSide, kSide);
    const Vec2 centre{64, 64};
    c.FillRing(centre, 44, 52, kWhite);
    c.StrokeLine({64, 14}, {64, 114}, 7, kWhite);
    c.StrokeLine({14, 64}, {114, 64}, 7, kWhite);
    // A meridian as an ellipse with half axes 22 and 50, where e is 1 on the curve itself. At (86,
    // 64) e = 1, so the result is -3, inside. The edge lies where e is off by 0.15, which is about
    // 3 pixels at the sides but 7.5 towards the poles, so the line thickens there.
    c.FillShape(
        [centre](Vec2 p) {
            const Vec2 d = p - centre;
            const float e = std::sqrt(d.x * d.x / (22.0f * 22.0f) + d.y * d.y / (50.0f * 50.0f));
            return std::abs(e - 1) * 20 - 3;
        },
        {36, 10}, {92, 118}, kWhite);
    // Parallels 24 above and below the equator. At that height the ring runs from about 37 to 46
    // pixels off the middle, so lines ending at 40 are buried in it.
    c.StrokeLine({24, 40}, {104, 40}, 5, kWhite);
    c.StrokeLine({24, 88}, {104, 88}, 5, kWhite);
    return c;
}

// A controller's body with two grips, a D-pad on the left and four buttons on the right, the
// details cut in a dark blue that reads on any button colour.
PixelCanvas PaintGamepad() {
    PixelCanvas c(kSide, kSide);
    const Color detail = Color::Rgb(40, 56, 96);
    c.FillRoundedRect({14, 34}, {114, 84}, 24, kWhite);
    c.FillEllipse({34, 84}, {20, 26}, kWhite);
    c.FillEllipse({94, 84}, {20, 26}, kWhite);
    // Two crossed bars centred on (40, 58) make the D-pad; the four buttons lie 12 from (92, 58),
    // at the same height.
    c.FillRoundedRect({28, 54}, {52, 62}, 2, detail);
    c.FillRoundedRect({36, 46}, {44, 70}, 2, detail);
    for (Vec2 at : {Vec2{92, 46}, Vec2{92, 70}, Vec2{80, 58}, Vec2{104, 58}})
        c.FillCircle(at, 6, detail);
    return c;
}

PixelCanvas PaintEnvelope() {
    PixelCanvas c(kSide, kSide);
    c.FillRoundedRect({12, 28}, {116, 100}, 10, kWhite);
    const Color fold = Color::Rgb(150, 170, 205);
    c.StrokeLine({20, 36}, {64, 70}, 6, fold);
    c.StrokeLine({108, 36}, {64, 70}, 6, fold);
    return c;
}

}  // namespace

// The flag has to pick both the key and the painting. If both states shared a key, the cache could
// not tell them apart. The lambda holds its own copy of the flag.
engine::UiSprite MusicNote(engine::Engine& engine, bool on) {
    return kit::Painted(engine, on ? "settings/music-on" : "settings/music-off",
                        [on] { return PaintMusicNote(on); });
}

engine::UiSprite Speaker(engine::Engine& engine, bool on) {
    return kit::Painted(engine, on ? "settings/sound-on" : "settings/sound-off",
                        [on] { return PaintSpeaker(on); });
}

engine::UiSprite GhostCar(engine::Engine& engine, bool on) {
    return kit::Painted(engine, on ? "settings/ghost-on" : "settings/ghost-off",
                        [on] { return PaintGhostCar(on); });
}

engine::UiSprite LightBulb(engine::Engine& engine, bool on) {
    return kit::Painted(engine, on ? "settings/bulb-on" : "settings/bulb-off",
                        [on] { return PaintLightBulb(on); });
}

engine::UiSprite CheckMark(engine::Engine& engine) {
    return kit::Painted(engine, "settings/check", PaintCheckMark);
}

engine::UiSprite Globe(engine::Engine& engine) {
    return kit::Painted(engine, "settings/globe", PaintGlobe);
}

engine::UiSprite Gamepad(engine::Engine& engine) {
    return kit::Painted(engine, "settings/gamepad", PaintGamepad);
}

// A further picture needs a painter and a key not used by the others here.
engine::UiSprite Envelope(engine::Engine& engine) {
    return kit::Painted(engine, "settings/envelope", PaintEnvelope);
}

}  // namespace content::settings_art
