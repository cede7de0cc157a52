/*
 * Works out the garage's pictures by arithmetic, with no image files to load. The large surfaces
 * are computed pixel by pixel into packed arrays that become textures, while lights, turntable and
 * icons are drawn on a PixelCanvas; the wall's colour alone is a plain gradient. The public
 * functions at the end hand a painter and a name to the kit, and the painters share no state, so
 * each can be changed alone. In the pictures y grows downwards, and on a canvas later shapes cover
 * earlier ones, so the order of drawing matters.
 */
#include "content/home/GarageArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSprites.h"
#include "screens/kit/PaintedSprite.h"

namespace content::garage {

namespace {

using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// ---- the room: large, smooth pictures written pixel by pixel (no shapes to fill)

uint32_t Pack(Color c) {
    // Clamping first keeps a channel from spilling into its neighbour's byte. Adding 0.5 rounds to
    // the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
    const auto ch = [](float v) { return static_cast<uint32_t>(engine::Clamp01(v) * 255 + 0.5f); };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

// The wall's corrugation as one row, stretched over the wall's height: each column lighter
// (white) or darker (black) by its alpha: a soft highlight on every rib, lit from the left, and
// the room darker towards its sides.
std::shared_ptr<engine::Texture> PaintRibs() {
    constexpr int kW = 800;
    std::vector<uint32_t> rgba(kW);
    for (int x = 0; x < kW; ++x) {
        // A rib is one full turn of the angle, so 24 columns, about 33 ribs across the picture.
        // The small sine share moves the brightest column about 1.5 to the right of each rib's
        // start.
        const float a = static_cast<float>(x) / 12.0f * engine::kPi;
        const float light = 0.07f * std::cos(a) + 0.03f * std::sin(a);
        // The shade is 0 in the middle and 0.35 at both ends. The power keeps the middle flat:
        // halfway out it is only 0.35 * 0.22, about 0.08.
        const float side =
            0.35f * std::pow(std::abs(static_cast<float>(x) / (kW - 1) - 0.5f) * 2, 2.2f);
        // The sign picks the colour and the size becomes the alpha, so one layer both lightens and
        // darkens. At x = 0 it is 0.07 - 0.35 = -0.28: black at alpha 0.28.
        const float net = light - side;
        rgba[static_cast<size_t>(x)] =
            Pack(net > 0 ? kWhite.WithAlpha(net) : kBlack.WithAlpha(-net));
    }
    return std::make_shared<engine::Texture>(kW, 1, std::move(rgba));
}

std::shared_ptr<engine::Texture> PaintFloor() {
    constexpr int kW = 640, kH = 80;
    const Color near = Color::Rgb(44, 47, 56), far = Color::Rgb(86, 90, 102);
    // Joints between the floor slabs run to a point far behind the wall: the joint under a
    // pixel is found from where the line through it and that point meets the front edge.
    const float vanishX = kW / 2.0f, vanishY = -170, slab = 76;
    std::vector<uint32_t> rgba(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        const float v = static_cast<float>(y) / (kH - 1);
        const Color row = engine::LerpUnclamped(far, near, v);
        // How much wider things are at the front edge than on this row: 250 / 170.5, about 1.47,
        // on the top row and nearly 1 on the bottom one. A slab 76 pixels wide in front is
        // therefore about 52 wide at the wall.
        const float spread = (kH - vanishY) / (static_cast<float>(y) + 0.5f - vanishY);
        // The gaps of 22 and 29 rows widen towards the front, as perspective asks. The rows are
        // fixed for a height of 80, so they must move if kH changes.
        const bool crossJoint = y == 16 || y == 38 || y == 67;
        for (int x = 0; x < kW; ++x) {
            // Counted in slabs from the middle, so a whole number lies exactly on a joint. The
            // next line turns the distance to the nearest one back into pixels of this row, which
            // keeps the joint equally thin near and far.
            const float atFront = (static_cast<float>(x) + 0.5f - vanishX) * spread / slab;
            const float joint = std::abs(atFront - std::round(atFront)) * slab / spread;
            // A fine grain from a hash of the pixel: concrete, not smooth paint.
            uint32_t h =
                static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
            // Unsigned overflow wraps by definition, so the mixing is well defined and the grain
            // is the same on every run.
            h = (h ^ (h >> 13)) * 1274126177u;
            // The low 16 bits become -0.5 to 0.5: the sign chooses white or black, and the mix
            // below is at most 0.5 * 0.12 = 6 percent.
            const float noise = static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f - 0.5f;
            Color c =
                engine::LerpUnclamped(row, noise > 0 ? kWhite : kBlack, std::abs(noise) * 0.12f);
            // A sheen under the lamps, brightest near the wall.
            c = engine::LerpUnclamped(
                c, kWhite,
                0.1f * (1 - v) * (0.6f + 0.4f * std::cos((static_cast<float>(x) / kW - 0.5f) * 6)));
            // Comes after grain and sheen so that neither lightens the joint. The single condition
            // darkens a pixel once even where two joints cross.
            if (joint < 0.8f || crossJoint) c = engine::LerpUnclamped(c, kBlack, 0.2f);
            rgba[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = Pack(c);
        }
    }
    return std::make_shared<engine::Texture>(kW, kH, std::move(rgba));
}

std::shared_ptr<engine::Texture> PaintHazardStripe() {
    constexpr int kW = 1600, kH = 18;
    const Color yellow = Color::Rgb(245, 190, 30), black = Color::Rgb(28, 28, 32);
    std::vector<uint32_t> rgba(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // x + y is constant along a diagonal, which slants the bands by 45 degrees. They
            // repeat every 28 pixels: 14 yellow, then 14 black.
            const float band = std::fmod(static_cast<float>(x + y) / 28.0f, 1.0f);
            // A pixel-wide soft edge between the bands.
            const float edge = std::min(std::abs(band - 0.5f), std::min(band, 1 - band)) * 28;
            Color c = engine::LerpUnclamped(black, yellow, band < 0.5f ? 1.0f : 0.0f);
            // The edge value is the distance in pixels to the nearest change of band. At x + y =
            // 14 the band is 0.5 and the distance 0, so the pixel takes the half mix.
            if (edge < 1) c = engine::LerpUnclamped(yellow, black, 0.5f);
            // The top two rows are lightened and the bottom two darkened, over the finished bands,
            // so the stripe looks slightly raised.
            if (y < 2) c = engine::LerpUnclamped(c, kWhite, 0.3f);
            if (y > kH - 3) c = engine::LerpUnclamped(c, kBlack, 0.35f);
            rgba[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = Pack(c);
        }
    return std::make_shared<engine::Texture>(kW, kH, std::move(rgba));
}

PixelCanvas PaintTurntable() {
    PixelCanvas c(400, 100);
    const Vec2 mid{200, 46};
    // Drawn from the ground up. The side sits 8 pixels lower than the top face and reaches 12
    // pixels below it at the front, and that strip is what gives the disc its thickness.
    c.FillEllipse({200, 62}, {196, 36}, Color{0, 0, 0, 0.35f});   // shadow
    c.FillEllipse({200, 54}, {192, 38}, Color::Rgb(58, 62, 72));  // side
    c.FillShape(
        [mid](Vec2 p) {
            // Dividing by the radii makes the rim length 1, so the result is negative inside and
            // positive outside. Multiplying by 34 gives true pixels only up and down: at the left
            // and right ends one pixel counts as 34 / 190, about 0.18.
            return (Vec2{(p.x - mid.x) / 190, (p.y - mid.y) / 34}.Length() - 1) * 34;
        },
        {0, 0}, {400, 100},
        [mid](Vec2 p) {
            // The blend is 0 at the middle of the back rim (y = 12) and 0.85 at the front rim (y =
            // 80). The square of t adds darkness towards both sides.
            const float t = (p.x - mid.x) / 190;
            return engine::Lerp(Color::Rgb(176, 184, 198), Color::Rgb(112, 118, 132),
                                t * t + (p.y - 12) / 80);
        });
    for (float r : {0.72f, 0.45f})
        c.FillShape(
            [mid, r](Vec2 p) {
                return std::abs(
                           (Vec2{(p.x - mid.x) / (190 * r), (p.y - mid.y) / (34 * r)}.Length() -
                            1) *
                           34 * r) -
                       0.8f;
            },
            mid - Vec2{190 * r + 2, 34 * r + 2}, mid + Vec2{190 * r + 2, 34 * r + 2},
            Color{1, 1, 1, 0.28f});
    return c;
}

PixelCanvas PaintSpotLight() {
    constexpr int kW = 240, kH = 320;
    PixelCanvas c(kW, kH);
    for (int y = 0; y < kH; ++y) {
        const float v = static_cast<float>(y) / (kH - 1);
        // The half width grows from 28.8 pixels at the top to 120 at the bottom, where the cone
        // just fills the picture.
        const float half = (0.12f + 0.38f * v) * kW;
        for (int x = 0; x < kW; ++x) {
            const float d = std::abs(static_cast<float>(x) + 0.5f - kW / 2.0f) / half;
            if (d >= 1) continue;
            // Fades to nothing at the cone's edge, so no outline shows. On the axis the alpha
            // falls from 0.3 at the top to 0.12 at the bottom; halfway to the edge three quarters
            // of that is left.
            const float a = (1 - d * d) * (0.3f - 0.18f * v);
            c.Set(x, y, Color{1, 0.96f, 0.82f, a});
        }
    }
    return c;
}

// ---- icons (64 x 64, drawn in their own colours)

PixelCanvas PaintEngine() {
    PixelCanvas c(64, 64);
    const Color steel = Color::Rgb(150, 160, 176), dark = Color::Rgb(70, 76, 90),
                red = Color::Rgb(226, 72, 52);
    // The steel block covers all of this but 2 pixels at each side and 4 at the foot, which stay
    // as a dark rim.
    c.FillRoundedRect({8, 24}, {56, 54}, 6, dark);
    c.FillRoundedRect({10, 24}, {54, 50}, 5, steel);
    for (float x : {14.0f, 27.0f, 40.0f})
        c.FillRoundedRect({x, 10}, {x + 10, 26}, 3, red);  // cylinder heads
    for (float x : {14.0f, 27.0f, 40.0f})
        c.FillRoundedRect({x + 1, 11}, {x + 9, 14}, 1.5f, engine::Lerp(red, kWhite, 0.35f));
    c.FillCircle({32, 38}, 7, dark);
    c.FillCircle({32, 38}, 3.5f, steel);
    c.FillRoundedRect({4, 32}, {10, 44}, 2, dark);
    c.FillRoundedRect({54, 32}, {60, 44}, 2, dark);
    return c;
}

PixelCanvas PaintSuspension() {
    PixelCanvas c(64, 64);
    const Color rod = Color::Rgb(120, 128, 142), spring = Color::Rgb(250, 196, 40),
                plate = Color::Rgb(70, 76, 90);
    c.FillRoundedRect({27, 8}, {37, 56}, 3, rod);
    for (int i = 0; i < 5; ++i) {
        const float y = 16 + static_cast<float>(i) * 8;
        // The dark line is wider and the bright one lies a pixel higher, so their upper edges meet
        // and the shade shows only under each coil.
        c.StrokeLine({16, y}, {48, y + 4}, 5, engine::Lerp(spring, kBlack, 0.25f));
        c.StrokeLine({16, y - 1}, {48, y + 3}, 3, spring);
    }
    // The plates come last to hide the ends of the rod and the low end of the last coil, which
    // reaches y = 52.
    c.FillRoundedRect({12, 6}, {52, 13}, 3, plate);
    c.FillRoundedRect({12, 51}, {52, 58}, 3, plate);
    return c;
}

PixelCanvas PaintSpeed() {
    PixelCanvas c(64, 64);
    const Vec2 o{32, 36};
    c.FillCircle(o, 27, Color::Rgb(40, 44, 56));
    c.FillRing(o, 22, 27, Color::Rgb(200, 208, 220));
    for (int i = 0; i <= 8; ++i) {
        // The scale covers 270 degrees, from lower left over the top to lower right, as y points
        // down. With i = 4 the angle is 1.5 pi, straight up; ticks 6 to 8 are the red zone.
        const float a = engine::kPi * (0.75f + 1.5f * static_cast<float>(i) / 8);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Color tick = i >= 6 ? Color::Rgb(236, 70, 52) : kWhite;
        c.StrokeLine(o + dir * 15, o + dir * 20, 2.4f, tick);
    }
    // The same scale at 0.8 of the way, so the needle points between ticks 6 and 7. Change both
    // formulas together.
    const float needle = engine::kPi * (0.75f + 1.5f * 0.8f);
    c.StrokeLine(o, o + Vec2{std::cos(needle), std::sin(needle)} * 18, 3.2f,
                 Color::Rgb(255, 96, 60));
    c.FillCircle(o, 4, Color::Rgb(200, 208, 220));
    return c;
}

PixelCanvas PaintNitro() {
    PixelCanvas c(64, 64);
    const Color blue = Color::Rgb(40, 130, 240);
    c.FillRoundedRect({20, 14}, {44, 58}, 9, engine::Lerp(blue, kBlack, 0.35f));
    c.FillRoundedRect({21, 15}, {42, 56}, 8, blue);
    c.FillRoundedRect({24, 18}, {29, 52}, 2.5f, engine::Lerp(blue, kWhite, 0.45f));  // shine
    c.FillRoundedRect({26, 6}, {38, 15}, 2, Color::Rgb(170, 176, 190));              // valve
    c.FillRoundedRect({23, 4}, {41, 8}, 2, Color::Rgb(120, 126, 140));
    // Painted after the shine so that the label covers it; the red strip leaves 2 pixels of white
    // above and below.
    c.FillRoundedRect({20, 30}, {44, 38}, 1, Color::Rgb(250, 250, 255));  // label band
    c.FillRoundedRect({20, 32}, {44, 36}, 1, Color::Rgb(236, 70, 52));
    return c;
}

PixelCanvas PaintPadlock() {
    PixelCanvas c(64, 64);
    const Color gold = Color::Rgb(250, 196, 40);
    c.FillRing({32, 26}, 10, 16, Color::Rgb(176, 184, 198));
    // Hides the lower part of the full ring drawn before, leaving only a shackle above y = 28.
    c.FillRoundedRect({12, 28}, {52, 58}, 7, engine::Lerp(gold, kBlack, 0.3f));
    c.FillRoundedRect({13, 28}, {51, 55}, 6, gold);
    c.FillRoundedRect({16, 31}, {48, 36}, 2, engine::Lerp(gold, kWhite, 0.4f));
    c.FillCircle({32, 42}, 4.5f, Color::Rgb(90, 60, 10));
    c.FillRoundedRect({30, 43}, {34, 51}, 1.5f, Color::Rgb(90, 60, 10));
    return c;
}

PixelCanvas PaintGear() {
    PixelCanvas c(64, 64);
    const Vec2 o{32, 32};
    c.FillShape(
        [o](Vec2 p) {
            const Vec2 d = p - o;
            const float a = std::atan2(d.y, d.x);
            // The radius swings between 21 and 26 eight times a turn. Scaling and clamping the
            // cosine cuts its waves flat, giving level tips and gaps with steep flanks. Eight is
            // whole, so there is no seam where atan2 jumps from pi to -pi.
            const float teeth = 21 + 5 * engine::Clamp01(std::cos(a * 8) * 2.2f + 0.4f);
            return d.Length() - teeth;
        },
        {0, 0}, {64, 64}, kWhite);
    // The hole in the middle: painting clear over white would change nothing, so it is set.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = (Vec2{x + 0.5f, y + 0.5f} - o).Length();
            // Alpha rises from 0 at 8.5 pixels from the centre to 1 at 9.5, which gives the hole a
            // soft edge.
            if (d < 9.5f) c.Set(x, y, Color{1, 1, 1, engine::Clamp01(d - 8.5f)});
        }
    return c;
}

PixelCanvas PaintFacebookMark() {
    PixelCanvas c(64, 64);
    c.FillRoundedRect({27, 22}, {37, 60}, 2, kWhite);  // stem
    c.FillRoundedRect({20, 31}, {44, 39}, 2, kWhite);  // bar
    // The hook: a thick quarter turn from the stem's top to the right.
    const Vec2 centre{44, 22};
    for (int i = 0; i < 12; ++i) {
        // The arc starts at (32, 22), the middle of the stem, and ends at (44, 10). Its width of
        // 10 equals the stem's, so the two join without a step; each of the 12 pieces turns 7.5
        // degrees.
        const float a0 = engine::kPi * (1 + 0.5f * static_cast<float>(i) / 12);
        const float a1 = engine::kPi * (1 + 0.5f * static_cast<float>(i + 1) / 12);
        c.StrokeLine(centre + Vec2{std::cos(a0), std::sin(a0)} * 12,
                     centre + Vec2{std::cos(a1), std::sin(a1)} * 12, 10, kWhite);
    }
    c.FillRoundedRect({42, 5}, {50, 15}, 2, kWhite);
    return c;
}

PixelCanvas PaintAppleMark() {
    PixelCanvas c(64, 64);
    const auto body = [](Vec2 p) {
        const float left = (p - Vec2{24, 38}).Length() - 15;
        const float right = (p - Vec2{40, 38}).Length() - 15;
        const float base = std::max(std::abs(p.x - 32) - 17, std::abs(p.y - 44) - 12);
        float d = std::min(std::min(left, right), base + 6);
        const float bite = 10 - (p - Vec2{54, 34}).Length();
        const float notch = 5 - (p - Vec2{32, 20}).Length();
        // The smaller of two distances joins shapes, and the larger with a reversed circle cuts
        // one out. At (45, 34) the right lobe gives about -8.6, inside, but the bite gives 10 - 9
        // = 1, so the point stays empty.
        return std::max(std::max(d, bite), notch);
    };
    c.FillShape(body, {0, 0}, {64, 64}, kWhite);
    c.FillShape(
        [](Vec2 p) {
            return (Vec2{(p.x - 37) / 5, (p.y - 12) / 9}.Length() - 1) * 5;
        },
        {28, 0}, {46, 24}, kWhite);
    return c;
}

PixelCanvas PaintTick() {
    PixelCanvas c(64, 64);
    c.StrokeLine({14, 34}, {27, 47}, 9, kWhite);
    // Starts exactly where the short stroke ends, so the corner is closed.
    c.StrokeLine({27, 47}, {50, 18}, 9, kWhite);
    return c;
}

PixelCanvas PaintSpinner() {
    PixelCanvas c(64, 64);
    const Vec2 o{32, 32};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - o;
            const float r = d.Length();
            // Coverage of a band from radius 19 to 29: full inside, one half on the border, 0 half
            // a pixel beyond it.
            const float ring = engine::Clamp01(0.5f - (std::abs(r - 24) - 5));
            if (ring <= 0) continue;
            // The ring fades round from its head to its tail.
            const float turn = (std::atan2(d.y, d.x) + engine::kPi) / (2 * engine::kPi);
            // The alpha stays 0 for the first 16 percent of the turn, which makes the gap, and is
            // full from 96 percent on. The turn is counted clockwise from the left side.
            c.Set(x, y, Color{1, 1, 1, ring * engine::Clamp01(turn * 1.25f - 0.2f)});
        }
    return c;
}

}  // namespace

engine::UiSprite Wall(engine::Engine& e) {
    return engine::UiSprites::VerticalGradient(e, Color::Rgb(24, 33, 56), Color::Rgb(58, 76, 110));
}
engine::UiSprite WallRibs(engine::Engine& e) {
    // The name has to differ from picture to picture, since the textures are shared through a
    // cache.
    return kit::Written(e, "garage/ribs", PaintRibs);
}
engine::UiSprite LampGlow(engine::Engine& e) {
    return kit::Painted(e, "garage/lamp", [] {
        PixelCanvas c(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float d = (Vec2{x + 0.5f, y + 0.5f} - Vec2{64, 64}).Length() / 64;
                // The test leaves the corners clear and also keeps the base of the power positive;
                // a negative one with exponent 2.2 would give NaN. The alpha is 0.8 at the centre
                // and about 0.17 halfway out.
                if (d < 1) c.Set(x, y, Color{1, 0.92f, 0.7f, std::pow(1 - d, 2.2f) * 0.8f});
            }
        return c;
    });
}
engine::UiSprite Floor(engine::Engine& e) {
    return kit::Written(e, "garage/floor", PaintFloor);
}
engine::UiSprite HazardStripe(engine::Engine& e) {
    return kit::Written(e, "garage/stripe", PaintHazardStripe);
}
engine::UiSprite Turntable(engine::Engine& e) {
    return kit::Painted(e, "garage/turntable", PaintTurntable);
}
engine::UiSprite SpotLight(engine::Engine& e) {
    return kit::Painted(e, "garage/spot", PaintSpotLight);
}
engine::UiSprite EngineIcon(engine::Engine& e) {
    return kit::Painted(e, "garage/icon-engine", PaintEngine);
}
engine::UiSprite SuspensionIcon(engine::Engine& e) {
    return kit::Painted(e, "garage/icon-suspension", PaintSuspension);
}
engine::UiSprite SpeedIcon(engine::Engine& e) {
    return kit::Painted(e, "garage/icon-speed", PaintSpeed);
}
engine::UiSprite NitroIcon(engine::Engine& e) {
    return kit::Painted(e, "garage/icon-nitro", PaintNitro);
}
engine::UiSprite Padlock(engine::Engine& e) {
    return kit::Painted(e, "garage/padlock", PaintPadlock);
}
engine::UiSprite Gear(engine::Engine& e) {
    return kit::Painted(e, "garage/gear", PaintGear);
}
engine::UiSprite FacebookMark(engine::Engine& e) {
    return kit::Painted(e, "garage/facebook", PaintFacebookMark);
}
engine::UiSprite AppleMark(engine::Engine& e) {
    return kit::Painted(e, "garage/apple", PaintAppleMark);
}
engine::UiSprite Tick(engine::Engine& e) {
    return kit::Painted(e, "garage/tick", PaintTick);
}
engine::UiSprite SpinnerRing(engine::Engine& e) {
    return kit::Painted(e, "garage/spinner", PaintSpinner);
}

}  // namespace content::garage
