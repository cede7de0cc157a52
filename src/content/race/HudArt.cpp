/*
 * Paints the race display's pictures in code, each on its own pixel canvas whose y grows
 * downwards. The painters in the unnamed namespace know nothing of the engine: they lay shapes
 * back to front and return the canvas, so the order of their fill calls decides what stays
 * visible. The public functions pair a painter with a texture name for kit::Painted. Pictures that
 * share a painter, such as the two pedals, need names of their own.
 */
#include "content/race/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/kit/PaintedSprite.h"

namespace content::hud {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;
using Tex = engine::ProceduralTextures;

constexpr Color kWhite{1, 1, 1, 1};

// The dark disc of radius 46 shows as a 5-pixel rim around the gold one of 41. The translucent
// shine goes on before the star, which therefore stays unclouded.
PixelCanvas PaintCoin() {
    PixelCanvas c(96, 96);
    const Vec2 centre{48, 48};
    const Color gold = Color::Rgb(255, 200, 44);
    c.FillCircle(centre, 46, engine::Darker(gold, 0.35f));
    c.FillCircle(centre, 41, gold);
    c.FillRing(centre, 31, 34, engine::Darker(gold, 0.2f));
    c.FillEllipse({38, 32}, {16, 10}, engine::Lighter(gold, 0.45f).WithAlpha(0.7f));
    const std::vector<Vec2> star = kit::StarPoints({48, 50}, 21, 9);
    c.FillPolygon(star, engine::Darker(gold, 0.25f));
    return c;
}

PixelCanvas PaintFuelCan() {
    PixelCanvas c(88, 104);
    const Color red = Color::Rgb(226, 52, 40);
    // Spout, then the body over it, the handle slot and the pressed cross.
    c.StrokeLine({16, 30}, {28, 10}, 12, engine::Darker(red, 0.35f));
    c.FillRoundedRect({8, 18}, {80, 100}, 12, engine::Darker(red, 0.35f));
    c.FillRoundedRect({12, 22}, {76, 96}, 9, red);
    c.FillRoundedRect({44, 4}, {76, 26}, 8, engine::Darker(red, 0.35f));
    // The slot is a darker patch painted on the handle, not a hole, so the background does not
    // show through it.
    c.FillRoundedRect({50, 10}, {70, 19}, 4, engine::Darker(red, 0.7f));
    c.StrokeLine({24, 40}, {64, 84}, 7, engine::Lighter(red, 0.3f));
    c.StrokeLine({64, 40}, {24, 84}, 7, engine::Lighter(red, 0.3f));
    c.FillRoundedRect({16, 26}, {30, 60}, 5, engine::Lighter(red, 0.25f).WithAlpha(0.6f));
    return c;
}

// The layers are inset from one another: the coloured plate ends 8 pixels above the shadow's lower
// edge, and the metal leaves 10 pixels of that plate visible on every side.
PixelCanvas PaintPedal(bool gas) {
    const int w = 240, h = 320;
    PixelCanvas c(w, h);
    const Color accent = gas ? Color::Rgb(92, 200, 70) : Color::Rgb(226, 66, 52);
    const Color metal = Color::Rgb(150, 158, 170);
    c.FillRoundedRect({4, 8}, {w - 4.0f, h - 2.0f}, 34, Color{0, 0, 0, 0.35f});  // drop shadow
    c.FillRoundedRect({4, 4}, {w - 4.0f, h - 10.0f}, 34, engine::Darker(accent, 0.3f));
    c.FillShape(
        [&](Vec2 p) {
            return PixelCanvas::RoundedRectDistance(p, {14, 14}, {w - 14.0f, h - 20.0f}, 26);
        },
        {14, 14}, {w - 14.0f, h - 20.0f},
        [&](Vec2 p) {
            return engine::Lerp(engine::Lighter(metal, 0.35f), engine::Darker(metal, 0.3f),
                                p.y / h);
        });
    // Ribs give the foot its grip.
    for (int i = 0; i < 7; ++i) {
        // Seven ribs lie from y = 52 to y = 256. The thin light line covers the upper edge of the
        // dark one and makes the rib look raised.
        const float y = 52 + static_cast<float>(i) * 34;
        c.StrokeLine({40, y}, {w - 40.0f, y}, 12, engine::Darker(metal, 0.45f));
        c.StrokeLine({40, y - 5}, {w - 40.0f, y - 5}, 3, engine::Lighter(metal, 0.5f));
    }
    return c;
}

PixelCanvas PaintDialFace() {
    const int w = 400, h = 224;
    PixelCanvas c(w, h);
    const Vec2 hub{200, 200};
    // Distances are negative inside a shape, so taking the larger one intersects the disc with
    // everything above y = 220, 20 pixels below the hub. Both discs are cut at that height, so the
    // 8-pixel rim follows the arc but not the flat bottom.
    auto upperDisc = [hub](float r) {
        return [hub, r](Vec2 p) {
            return std::max(PixelCanvas::CircleDistance(p, hub, r), p.y - (hub.y + 20));
        };
    };
    c.FillShape(upperDisc(196), {0, 0}, {static_cast<float>(w), static_cast<float>(h)},
                Color::Rgb(255, 255, 255, 230));
    c.FillShape(upperDisc(188), {0, 0}, {static_cast<float>(w), static_cast<float>(h)},
                Color::Rgb(30, 38, 58, 240));
    // The scale runs from green on the left over yellow to red on the right.
    const std::vector<engine::GradientStop> scale = {{0, Color::Rgb(86, 204, 76)},
                                                     {0.6f, Color::Rgb(255, 214, 48)},
                                                     {1, Color::Rgb(236, 64, 48)}};
    // The three terms keep radius 156 to 176 and the half above the hub. There the angle stays
    // between 0 and pi and becomes a position from 0 at the left to 1 at the right: straight up is
    // pi/2, so 0.5, a little before the yellow stop at 0.6.
    c.FillShape(
        [hub](Vec2 p) {
            const float d = (p - hub).Length();
            return std::max({d - 176, 156 - d, p.y - hub.y});
        },
        {0, 0}, {static_cast<float>(w), hub.y},
        [hub, &scale](Vec2 p) {
            const float a = std::atan2(hub.y - p.y, p.x - hub.x);  // pi at the left, 0 at the right
            return Tex::Sample(scale, 1 - engine::Clamp01(a / engine::kPi));
        });
    // Eleven ticks, 18 degrees apart, go from left to right; the sine is negated because y grows
    // downwards. Ticks 0, 5 and 10 are thicker and start further in. All end at radius 150, short
    // of the scale's inner edge at 156.
    for (int i = 0; i <= 10; ++i) {
        const float a = engine::kPi - static_cast<float>(i) * engine::kPi / 10;
        const Vec2 dir{std::cos(a), -std::sin(a)};
        const float inner = i % 5 == 0 ? 120.0f : 134.0f;
        c.StrokeLine(hub + dir * inner, hub + dir * 150, i % 5 == 0 ? 7.0f : 4.0f,
                     Color::Rgb(235, 240, 250));
    }
    return c;
}

PixelCanvas PaintNeedle() {
    PixelCanvas c(160, 28);
    const std::array<Vec2, 4> shape = {Vec2{2, 14}, Vec2{140, 4}, Vec2{158, 14}, Vec2{140, 24}};
    c.FillPolygon(shape, Color::Rgb(120, 16, 10));
    const std::array<Vec2, 4> face = {Vec2{8, 14}, Vec2{140, 7}, Vec2{154, 14}, Vec2{140, 21}};
    c.FillPolygon(face, Color::Rgb(240, 58, 40));
    return c;
}

PixelCanvas PaintFlame() {
    PixelCanvas c(96, 120);
    // Walks once round a closed outline. bulge is 0 at the tip and 1 at the base, which keeps the
    // sides narrow near the tip. For the outer flame, i = 0 gives (48, 6), i = 6 about (80, 60)
    // and i = 12 the base at (48, 114); then the sine turns negative and the other side mirrors
    // the first.
    auto flame = [](float cx, float base, float width, float height) {
        std::vector<Vec2> points;
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24;  // 0 at the tip, round the body and back
            const float a = t * 2 * engine::kPi;
            const float bulge = std::sin(a / 2);
            const float x = cx + std::sin(a) * width * (0.35f + 0.65f * bulge);
            const float y = base - height + height * bulge * bulge;
            points.push_back({x, y});
        }
        return points;
    };
    const auto outer = flame(48, 114, 40, 108);
    const auto middle = flame(48, 110, 27, 76);
    const auto core = flame(48, 106, 14, 44);
    c.FillPolygon(outer, Color::Rgb(255, 96, 28));
    c.FillPolygon(middle, Color::Rgb(255, 176, 40));
    c.FillPolygon(core, Color::Rgb(255, 246, 180));
    return c;
}

PixelCanvas PaintFastForward() {
    PixelCanvas c(96, 60);
    // The first triangle's tip, at x = 48, touches the base of the second. Each shadow is the same
    // triangle 4 pixels lower.
    for (float x : {6.0f, 48.0f}) {
        const std::array<Vec2, 3> shadow = {Vec2{x, 6}, Vec2{x + 42, 32}, Vec2{x, 58}};
        c.FillPolygon(shadow, Color{0, 0, 0, 0.3f});
        const std::array<Vec2, 3> arrow = {Vec2{x, 2}, Vec2{x + 42, 28}, Vec2{x, 54}};
        c.FillPolygon(arrow, Color::Rgb(255, 255, 255));
    }
    return c;
}

PixelCanvas PaintFlipMark() {
    PixelCanvas c(96, 96);
    const Vec2 centre{48, 50};
    const Color gold = Color::Rgb(255, 206, 58), dark = Color::Rgb(120, 70, 10);
    // Three quarters of a ring, its gap at the top right, and the head closing it: a dark edge
    // under a gold band.
    const auto ring = [centre](float halfWidth) {
        return [centre, halfWidth](Vec2 p) {
            const Vec2 d = p - centre;
            const float band = std::fabs(std::sqrt(d.x * d.x + d.y * d.y) - 30) - halfWidth;
            // The gap spans from straight up to about 11 degrees above the right-hand horizontal.
            // Inside it the distance is raised to at least 4, which counts as outside: at (69, 29)
            // the wide band alone would give about -7.7, yet the result is 4 and nothing is
            // filled.
            const bool gap = d.x > 0 && d.y < 0 && -d.y > d.x * 0.2f;
            return gap ? std::max(band, 4.0f) : band;
        };
    };
    c.FillShape(ring(8), {0, 0}, {96, 96}, dark);
    c.FillShape(ring(5), {0, 0}, {96, 96}, gold);
    const std::array<Vec2, 3> head = {Vec2{60, 4}, Vec2{86, 24}, Vec2{56, 36}};
    c.FillPolygon(head, dark);
    const std::array<Vec2, 3> lit = {Vec2{62, 9}, Vec2{80, 24}, Vec2{59, 31}};
    c.FillPolygon(lit, gold);
    return c;
}

PixelCanvas PaintLandingMark() {
    PixelCanvas c(112, 96);
    const Color ground = Color::Rgb(120, 84, 48), dust = Color::Rgb(236, 222, 196);
    c.FillRoundedRect({6, 78}, {106, 90}, 6, ground);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // The lift of 12, 22 and 32 fans the streaks out: on the right they run from (86, 76)
            // to x = 108 at y = 64.8, 58.8 and 52.8.
            const float lift = 12.0f + 10.0f * static_cast<float>(i);
            const Vec2 from{56 + side * 30, 76};
            c.StrokeLine(from, from + Vec2{side * 22, -lift * 0.6f - 4}, 5, dust);
        }
    }
    c.FillCircle({56, 46}, 30, Color::Rgb(34, 34, 38));
    c.FillCircle({56, 46}, 16, Color::Rgb(200, 206, 214));
    c.FillCircle({56, 46}, 6, Color::Rgb(90, 94, 102));
    return c;
}

PixelCanvas PaintFlag(bool checkered) {
    PixelCanvas c(64, 72);
    c.StrokeLine({8, 6}, {8, 70}, 5, Color::Rgb(70, 60, 52));
    if (checkered) {
        c.FillShape(
            [](Vec2 p) {
                return PixelCanvas::RoundedRectDistance(p, {10, 6}, {60, 40}, 2);
            },
            {10, 6}, {60, 40},
            [](Vec2 p) {
                // Squares of 10 by 8.5 pixels divide the 50 by 34 cloth into five columns and four
                // rows. An even sum of column and row is light: (25, 10) falls in column 1, row 0
                // and is dark.
                const int cx = static_cast<int>((p.x - 10) / 10),
                          cy = static_cast<int>((p.y - 6) / 8.5f);
                return (cx + cy) % 2 == 0 ? Color::Rgb(250, 250, 250) : Color::Rgb(30, 30, 36);
            });
    } else {
        const std::array<Vec2, 3> pennant = {Vec2{10, 6}, Vec2{60, 22}, Vec2{10, 40}};
        c.FillPolygon(pennant, Color::Rgb(255, 196, 40));
        const std::array<Vec2, 3> lit = {Vec2{10, 6}, Vec2{60, 22}, Vec2{10, 20}};
        c.FillPolygon(lit, Color::Rgb(255, 226, 120));
    }
    c.FillCircle({8, 6}, 5, Color::Rgb(255, 220, 80));
    return c;
}

PixelCanvas PaintStar() {
    PixelCanvas c(96, 96);
    const std::vector<Vec2> star = kit::StarPoints({48, 52}, 44, 19);
    c.FillPolygon(star, kWhite);
    return c;
}

}  // namespace

// Passes the painter itself rather than a finished canvas, so nothing is drawn in this function.
engine::UiSprite CoinIcon(engine::Engine& engine) {
    return kit::Painted(engine, "hud/coin", PaintCoin);
}
engine::UiSprite FuelCanIcon(engine::Engine& engine) {
    return kit::Painted(engine, "hud/fuelcan", PaintFuelCan);
}
// The lambda carries gas into a painter without arguments. The names differ by pedal because one
// shared name would stand for two pictures.
engine::UiSprite Pedal(engine::Engine& engine, bool gas) {
    return kit::Painted(engine, gas ? "hud/pedal-gas" : "hud/pedal-brake",
                        [gas] { return PaintPedal(gas); });
}
engine::UiSprite DialFace(engine::Engine& engine) {
    return kit::Painted(engine, "hud/dial", PaintDialFace);
}
engine::UiSprite Needle(engine::Engine& engine) {
    return kit::Painted(engine, "hud/needle", PaintNeedle);
}
engine::UiSprite Flame(engine::Engine& engine) {
    return kit::Painted(engine, "hud/flame", PaintFlame);
}
engine::UiSprite FinishFlag(engine::Engine& engine) {
    return kit::Painted(engine, "hud/flag-finish", [] { return PaintFlag(true); });
}
engine::UiSprite TargetFlag(engine::Engine& engine) {
    return kit::Painted(engine, "hud/flag-target", [] { return PaintFlag(false); });
}
engine::UiSprite Star(engine::Engine& engine) {
    return kit::Painted(engine, "hud/star", PaintStar);
}
engine::UiSprite FastForward(engine::Engine& engine) {
    return kit::Painted(engine, "hud/fast-forward", PaintFastForward);
}
engine::UiSprite FlipMark(engine::Engine& engine) {
    return kit::Painted(engine, "hud/flip-mark", PaintFlipMark);
}
engine::UiSprite LandingMark(engine::Engine& engine) {
    return kit::Painted(engine, "hud/landing-mark", PaintLandingMark);
}

}  // namespace content::hud
