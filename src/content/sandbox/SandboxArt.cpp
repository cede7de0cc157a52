/*
 * Paints the sandbox's textures on the CPU. Each public method passes Cached a key and a painting
 * lambda, which goes through the renderer's texture store or, with no renderer, runs directly. The
 * car is laid out in metres through CarPainter, while the other pictures work in pixels with y
 * down. Later shapes cover earlier ones, so the order of the paint calls is the layering. Cut
 * shapes are signed distances, negative inside, and the max of two distances keeps only their
 * common part.
 */
#include "content/sandbox/SandboxArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/sandbox/SandboxTrack.h"
#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace content {

using engine::Color;
using engine::PixelCanvas;
using engine::ProceduralTextures;
using engine::Vec2;

namespace {

using Texture = std::shared_ptr<engine::Texture>;

// The key must tell apart everything the lambda captures, as Cloud and Tree do with their
// arguments, or two different pictures would share one entry. Without a renderer nothing is shared
// and every call paints anew.
Texture Cached(engine::Engine& engine, const std::string& key,
               const std::function<Texture()>& make) {
    engine::Renderer* renderer = engine::Renderer::Of(engine);
    return renderer ? renderer->textures().GetOrCreate("sandbox/" + key, make) : make();
}

Color Mix(Color a, Color b, float t) {
    return ProceduralTextures::Mix(a, b, t);
}

const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

// Paints in metres on a canvas: the car picture spans x -1.4..1.4, y -0.5..1.1 (y up).
class CarPainter {
public:
    // With kCarSize of 2.8 by 1.6 metres this gives a canvas of 308 by 176 pixels.
    static constexpr float kPixelsPerMetre = 110;
    // The left and top edges must agree with kCarSize and kCarPivot. The pivot lies 1.4 m from the
    // left and 0.5 m from the bottom, which is x 0, y 0 here, so the car is painted around its
    // chassis centre.
    static constexpr float kLeft = -1.4f;
    static constexpr float kTop = 1.1f;

    CarPainter()
        : canvas(static_cast<int>(SandboxArt::kCarSize.x * kPixelsPerMetre),
                 static_cast<int>(SandboxArt::kCarSize.y * kPixelsPerMetre)) {}

    // Turns a point in metres into pixels and flips y, as pixel rows count downward: (0, 0)
    // becomes (154, 121).
    static Vec2 P(float x, float y) {
        return {(x - kLeft) * kPixelsPerMetre, (kTop - y) * kPixelsPerMetre};
    }
    // Scales a length only; positions need P, which also shifts and flips.
    static float M(float metres) { return metres * kPixelsPerMetre; }

    std::vector<Vec2> Points(std::initializer_list<Vec2> metres) const {
        std::vector<Vec2> out;
        for (Vec2 m : metres) out.push_back(P(m.x, m.y));
        return out;
    }
    void Line(Vec2 a, Vec2 b, float width, Color c) {
        canvas.StrokeLine(P(a.x, a.y), P(b.x, b.y), M(width), c);
    }
    void Circle(Vec2 c, float r, Color color) { canvas.FillCircle(P(c.x, c.y), M(r), color); }
    void Ellipse(Vec2 c, Vec2 r, Color color) {
        canvas.FillEllipse(P(c.x, c.y), {M(r.x), M(r.y)}, color);
    }
    // Takes the lower left and upper right corners in metres. The y values swap places because the
    // flip makes max.y the smaller pixel row.
    void Box(Vec2 min, Vec2 max, float radius, Color color) {
        canvas.FillRoundedRect(P(min.x, max.y), P(max.x, min.y), M(radius), color);
    }

    // Open to the painters, which call FillShape on it directly; such calls work in pixels and
    // must convert with P and M themselves.
    PixelCanvas canvas;
};

// Runs from the lower rear over the top to the lower front, and the last point joins back to the
// first. Its y range of -0.27 to 0.34 is repeated in PaintBody's colour gradient, so change both
// together.
const std::vector<Vec2> kBodyOutline{{-1.28f, -0.26f}, {-1.33f, 0.2f},  {-1.2f, 0.3f},
                                     {-0.15f, 0.3f},   {0.35f, 0.34f},  {1.02f, 0.25f},
                                     {1.3f, 0.12f},    {1.32f, -0.12f}, {1.22f, -0.27f}};

// Painted first. The seat and torso reach down to about y 0.2, below the body's top edge near 0.3,
// so that PaintBody covers their lower ends and the driver seems to sit inside.
void PaintDriver(CarPainter& p) {
    const Color shirt = Color::Rgb(33, 102, 204);
    const Color skin = Color::Rgb(244, 190, 150);
    const Color helmet = Color::Rgb(255, 196, 0);
    // Seat back, body and arm reaching for the wheel.
    p.Box({-0.78f, 0.2f}, {-0.6f, 0.8f}, 0.06f, Color::Rgb(60, 60, 66));
    p.Box({-0.62f, 0.22f}, {-0.2f, 0.66f}, 0.12f, shirt);
    // A lighter box inset by 0.04 m on each side leaves the plain shirt colour as a border.
    p.Box({-0.58f, 0.26f}, {-0.26f, 0.62f}, 0.1f, Mix(shirt, kWhite, 0.12f));
    p.Line({-0.35f, 0.55f}, {-0.05f, 0.45f}, 0.11f, Mix(shirt, kBlack, 0.15f));
    p.Line({-0.05f, 0.45f}, {0.12f, 0.5f}, 0.1f, Mix(shirt, kBlack, 0.15f));
    p.Circle({0.15f, 0.51f}, 0.055f, skin);
    // Steering wheel.
    p.Line({0.06f, 0.3f}, {0.2f, 0.6f}, 0.05f, Color::Rgb(40, 40, 44));
    p.Line({0.14f, 0.4f}, {0.05f, 0.33f}, 0.035f, Color::Rgb(40, 40, 44));
    // Neck, helmet with a stripe, visor with a glint.
    p.Box({-0.43f, 0.6f}, {-0.3f, 0.72f}, 0.04f, skin);
    const Vec2 head{-0.36f, 0.86f};
    // The darker disc is 0.02 m larger than the helmet, which leaves a rim of about two pixels.
    p.Circle(head, 0.215f, Mix(helmet, kBlack, 0.35f));
    p.Circle(head, 0.195f, helmet);
    // The highlight's centre is about 0.064 m off the helmet's, and with its radius of 0.13 it
    // just stays within 0.195.
    p.Circle({head.x - 0.04f, head.y + 0.05f}, 0.13f, Mix(helmet, kWhite, 0.25f));
    // A level band 0.06 m high, cut to the helmet's circle by the max. The two corners passed
    // after the lambda enclose the helmet, upper left first.
    p.canvas.FillShape(
        [&](Vec2 q) {
            return std::max(
                PixelCanvas::CircleDistance(q, CarPainter::P(head.x, head.y),
                                            CarPainter::M(0.195f)),
                std::fabs(q.y - CarPainter::P(0, head.y + 0.02f).y) - CarPainter::M(0.03f));
        },
        CarPainter::P(head.x - 0.2f, head.y + 0.2f), CarPainter::P(head.x + 0.2f, head.y - 0.2f),
        Color::Rgb(220, 40, 40));
    // The visor is a rounded box cut by a disc set 0.02 m forward. The disc ends at head.x + 0.21,
    // well before the box's 0.3, so the front edge follows the disc's curve and stands slightly
    // proud of the helmet.
    p.canvas.FillShape(
        [&](Vec2 q) {
            return std::max(
                PixelCanvas::CircleDistance(q, CarPainter::P(head.x + 0.02f, head.y),
                                            CarPainter::M(0.19f)),
                PixelCanvas::RoundedRectDistance(q, CarPainter::P(head.x - 0.02f, head.y + 0.02f),
                                                 CarPainter::P(head.x + 0.3f, head.y - 0.12f),
                                                 CarPainter::M(0.05f)));
        },
        CarPainter::P(head.x - 0.1f, head.y + 0.1f), CarPainter::P(head.x + 0.25f, head.y - 0.15f),
        Color::Rgb(38, 50, 72));
    p.Line({head.x + 0.07f, head.y - 0.01f}, {head.x + 0.15f, head.y - 0.03f}, 0.025f,
           Color{1, 1, 1, 0.7f});
}

void PaintCage(CarPainter& p) {
    const Color tube = Color::Rgb(48, 56, 64);
    const Color shine = Color::Rgb(120, 132, 142);
    const Vec2 rear{-0.98f, 0.28f}, rearTop{-0.8f, 1.08f}, frontTop{0.08f, 1.08f},
        front{0.42f, 0.33f};
    // Windscreen glass between the front post and the dash.
    const std::vector<Vec2> glass =
        p.Points({{0.12f, 0.33f}, {0.4f, 0.33f}, {0.08f, 1.02f}, {-0.02f, 1.02f}});
    // Drawn over the driver with an alpha of 0.35, so the hand and wheel show through the glass.
    p.canvas.FillPolygon(glass, Color{0.75f, 0.9f, 1.0f, 0.35f});
    p.Line({0.18f, 0.45f}, {0.06f, 0.85f}, 0.03f, Color{1, 1, 1, 0.45f});
    for (auto [a, b] :
         {std::pair{rear, rearTop}, std::pair{rearTop, frontTop}, std::pair{frontTop, front}}) {
        // The light core is a third of the tube's width, leaving 0.025 m of dark on either side.
        p.Line(a, b, 0.075f, tube);
        p.Line(a, b, 0.025f, shine);
    }
}

// Builds every large shape from one distance function of the outline, then adds the small parts on
// top. It must run after the driver and the cage, whose lower ends it hides.
void PaintBody(CarPainter& p) {
    const Color paint = Color::Rgb(229, 57, 53);
    const Color edge = Color::Rgb(110, 22, 22);
    std::vector<Vec2> px;
    for (Vec2 m : kBodyOutline) px.push_back(CarPainter::P(m.x, m.y));
    // Distance to the outline in pixels. Subtracting from it grows the shape, adding to it shrinks
    // the shape, and a max with another distance cuts it to the body.
    const auto body = [px](Vec2 q) { return PixelCanvas::PolygonDistance(q, px); };
    // Upper left and lower right pixel corners of the painted area. They leave room for the 0.035
    // m rim, so widen them if the outline or rim grows.
    const Vec2 min = CarPainter::P(-1.45f, 0.45f), max = CarPainter::P(1.45f, -0.4f);
    p.canvas.FillShape([&](Vec2 q) { return body(q) - CarPainter::M(0.035f); }, min, max, edge);
    const float top = CarPainter::P(0, 0.34f).y, bottom = CarPainter::P(0, -0.27f).y;
    p.canvas.FillShape(body, min, max, [&](Vec2 q) {
        // t runs from 0 at the top of the body to 1 at its bottom. The first quarter fades from a
        // light tint to the plain paint, the rest from paint to a darker shade. Both halves give
        // the plain paint at 0.25, so no seam shows; at t 0.5 the colour is a third of the way to
        // the dark end.
        const float t = std::clamp((q.y - top) / (bottom - top), 0.0f, 1.0f);
        return t < 0.25f ? Mix(Mix(paint, kWhite, 0.3f), paint, t / 0.25f)
                         : Mix(paint, Mix(paint, kBlack, 0.35f), (t - 0.25f) / 0.75f);
    });
    // Wheel arches: the dark inside of the fenders, cut to the body, with a lip around them.
    for (Vec2 axle : {kSandboxCar.rearAnchor, kSandboxCar.frontAnchor}) {
        // The anchors are used as chassis coordinates, so the arches move along when the car's
        // axles are changed.
        const Vec2 c = CarPainter::P(axle.x, axle.y);
        p.canvas.FillShape(
            [&](Vec2 q) {
                // The 0.56 m circle goes down first and the 0.5 m one covers its middle, leaving a
                // lip 0.06 m wide.
                return std::max(body(q), PixelCanvas::CircleDistance(q, c, CarPainter::M(0.56f)));
            },
            min, max, edge);
        p.canvas.FillShape(
            [&](Vec2 q) {
                return std::max(body(q), PixelCanvas::CircleDistance(q, c, CarPainter::M(0.5f)));
            },
            min, max, Color::Rgb(40, 14, 14));
    }
    // Racing stripe, door seam, highlight along the top.
    p.canvas.FillShape(
        [&](Vec2 q) {
            // Adding 0.04 m shrinks the body, so the stripe stops short of the outline at both
            // ends.
            return std::max(body(q) + CarPainter::M(0.04f),
                            std::fabs(q.y - CarPainter::P(0, 0.06f).y) - CarPainter::M(0.035f));
        },
        min, max, Color::Rgb(255, 236, 179));
    p.Line({-0.5f, -0.05f}, {-0.5f, 0.26f}, 0.015f, Color{0.3f, 0.05f, 0.05f, 0.6f});
    p.Line({0.3f, -0.05f}, {0.3f, 0.3f}, 0.015f, Color{0.3f, 0.05f, 0.05f, 0.6f});
    p.Line({-1.15f, 0.25f}, {0.3f, 0.29f}, 0.03f, Color{1, 1, 1, 0.35f});
    // Lights, bumpers, exhaust.
    p.Box({1.16f, 0.02f}, {1.31f, 0.14f}, 0.04f, Color::Rgb(255, 241, 118));
    p.Circle({1.26f, 0.08f}, 0.03f, kWhite);
    p.Box({-1.35f, 0.06f}, {-1.24f, 0.2f}, 0.03f, Color::Rgb(255, 112, 67));
    // The bumpers reach x 1.4 and -1.4, the very edges of the picture; anything longer would be
    // cut off.
    p.Box({1.12f, -0.3f}, {1.4f, -0.17f}, 0.05f, Color::Rgb(55, 62, 70));
    p.Box({-1.4f, -0.3f}, {-1.15f, -0.17f}, 0.05f, Color::Rgb(55, 62, 70));
    p.Line({-1.25f, -0.36f}, {-1.4f, -0.34f}, 0.06f, Color::Rgb(120, 124, 130));
}

}  // namespace

Texture SandboxArt::Car(engine::Engine& engine) {
    return Cached(engine, "car", [] {
        CarPainter p;
        // Back to front: the cage passes before the driver, and the body covers the feet of both.
        PaintDriver(p);
        PaintCage(p);
        PaintBody(p);
        return p.canvas.ToTexture();
    });
}

Texture SandboxArt::Wheel(engine::Engine& engine) {
    return Cached(engine, "wheel", [] {
        return ProceduralTextures::Wheel(96, Color::Rgb(46, 46, 50), Color::Rgb(200, 206, 214), 5);
    });
}

Texture SandboxArt::Cloud(engine::Engine& engine, int variant) {
    // Only three clouds exist for variants from 0 up: variant 4 has the key "cloud1" and the seed
    // 48, just like variant 1.
    return Cached(engine, "cloud" + std::to_string(variant % 3), [variant] {
        PixelCanvas canvas(256, 128);
        const uint32_t seed = 17u + static_cast<uint32_t>(variant % 3) * 31u;
        std::vector<std::pair<Vec2, float>> puffs{
            {{60, 86}, 34}, {{104, 64}, 44}, {{156, 70}, 40}, {{200, 88}, 28}};
        for (auto& [c, r] : puffs) {
            // For noise between 0 and 1 a puff moves up to 10 pixels sideways and its radius
            // scales by 0.85 to 1.15. The radius samples by c.y, which stays unmoved.
            c.x += (ProceduralTextures::TileNoise(c.x * 0.05f, 1, 64, seed) - 0.5f) * 20;
            r *= 0.85f + 0.3f * ProceduralTextures::TileNoise(c.y * 0.1f, 3, 64, seed);
        }
        const Color shade = Color::Rgb(208, 226, 242), white = Color::Rgb(255, 255, 255);
        // All the shade is laid before any white; puff by puff, the shade of one would cover the
        // white of its neighbour. The white discs are smaller and sit up and to the left, so shade
        // remains along the lower right.
        for (const auto& [c, r] : puffs) canvas.FillCircle(c, r, shade);
        canvas.FillRoundedRect({30, 80}, {228, 116}, 18, shade);
        for (const auto& [c, r] : puffs) canvas.FillCircle({c.x - 3, c.y - 6}, r * 0.92f, white);
        canvas.FillRoundedRect({36, 74}, {222, 104}, 15, white);
        return canvas.ToTexture();
    });
}

Texture SandboxArt::Sun(engine::Engine& engine) {
    return Cached(engine, "sun", [] {
        PixelCanvas canvas(192, 192);
        const Vec2 c(96, 96);
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 192; ++x) {
                // Distance from the centre to the pixel's middle, as a share of the half width: 0
                // at the centre, 1 at the edge and about 1.4 in the corners.
                const float d = (Vec2(x + 0.5f, y + 0.5f) - c).Length() / 96;
                // The clamp keeps the corners at zero, as pow of a negative base with this
                // exponent is not a number. Halfway out the alpha is about 0.12.
                const float glow = std::pow(engine::Clamp01(1 - d), 2.2f) * 0.55f;
                canvas.Set(x, y, Color{1, 0.97f, 0.8f, glow});
            }
        }
        // The discs come after the loop, which sets every pixel and would wipe them out.
        canvas.FillCircle(c, 34, Color::Rgb(255, 247, 210));
        canvas.FillCircle(c, 30, Color::Rgb(255, 253, 235));
        return canvas.ToTexture();
    });
}

Texture SandboxArt::Tree(engine::Engine& engine, bool pine) {
    return Cached(engine, pine ? "pine" : "tree", [pine] {
        PixelCanvas canvas(128, 192);
        const Color trunk = Color::Rgb(110, 76, 52);
        canvas.FillRoundedRect({56, 120}, {72, 190}, 4, trunk);
        if (pine) {
            const Color dark = Color::Rgb(46, 110, 80), light = Color::Rgb(72, 140, 96);
            for (int i = 0; i < 3; ++i) {
                // Tiers grow downward: the first spans rows 8 to 84 and is 60 wide, the last rows
                // 80 to 152 and 108 wide. Each starts above the base of the one before and is
                // painted over it.
                const float top = 8.0f + i * 36, base = 84.0f + i * 34, half = 30.0f + i * 12;
                const std::vector<Vec2> tier{{64, top}, {64 + half, base}, {64 - half, base}};
                canvas.FillPolygon(tier, dark);
                // Lights the left half only, inset a few pixels so that a dark rim remains.
                const std::vector<Vec2> lit{
                    {64, top + 4}, {64, base - 2}, {64 - half + 8, base - 2}};
                canvas.FillPolygon(lit, light);
            }
        } else {
            const Color dark = Color::Rgb(58, 130, 70), light = Color::Rgb(96, 168, 88);
            for (auto [c, r] :
                 {std::pair{Vec2(64, 70), 46.0f}, {Vec2(40, 96), 32.0f}, {Vec2(88, 96), 32.0f}})
                canvas.FillCircle(c, r, dark);
            // The light discs sit up and to the left, the same lit side as on the pine.
            canvas.FillCircle({54, 60}, 30, light);
            canvas.FillCircle({36, 88}, 18, light);
        }
        return canvas.ToTexture();
    });
}

Texture SandboxArt::Dirt(engine::Engine& engine) {
    return Cached(engine, "dirt", [] {
        return ProceduralTextures::NoiseGround(
            256, Color::Rgb(170, 112, 62), Color::Rgb(122, 76, 42), Color::Rgb(204, 148, 90), 11);
    });
}

Texture SandboxArt::Grass(engine::Engine& engine) {
    return Cached(engine, "grass", [] {
        // 128 x 40: blades in rows 0..13, the turf to row 28, a dark edge, then a fading shadow.
        PixelCanvas canvas(128, 40);
        const std::vector<engine::GradientStop> turf{{0, Color::Rgb(146, 212, 78)},
                                                     {0.5f, Color::Rgb(106, 180, 56)},
                                                     {1, Color::Rgb(74, 138, 42)}};
        // The turf starts two rows above the blades' feet at row 14, so no gap opens between them.
        for (int y = 12; y < 28; ++y)
            for (int x = 0; x < 128; ++x)
                canvas.Set(x, y, ProceduralTextures::Sample(turf, (y - 12) / 16.0f));
        for (int x = 0; x < 128; ++x) {
            const float wobble = ProceduralTextures::TileNoise(x / 8.0f, 0, 16, 5);
            canvas.Set(x, 28, Color::Rgb(56, 100, 34));
            canvas.Set(x, 29, wobble > 0.5f ? Color::Rgb(56, 100, 34) : Color::Rgb(72, 86, 36));
            // The shadow's alpha falls from 0.4 at row 30 to 0.04 at row 39.
            for (int y = 30; y < 40; ++y)
                canvas.Set(x, y, Color{0.22f, 0.13f, 0.05f, 0.4f * (40 - y) / 10.0f});
        }
        // Tufts of pointed blades, two greens; the tips wrap round the edges so the band tiles.
        for (int i = 0; i < 30; ++i) {
            // Blades stand about 4.3 pixels apart, and sines of the index vary them, so each run
            // paints the same tufts. Tips lie in rows 1 to 7.
            const float x = i * 128.0f / 30 + 2.5f * std::sin(i * 2.3f);
            const float tip = 1 + 6 * (0.5f + 0.5f * std::sin(i * 1.7f + 0.4f));
            const float lean = 3 * std::sin(i * 0.9f);
            const float half = 3 + 1.5f * (0.5f + 0.5f * std::sin(i * 3.1f));
            const Color blade = i % 3 == 0 ? Color::Rgb(120, 190, 60) : Color::Rgb(154, 218, 84);
            // Each blade is drawn three times, one picture width apart. Blade 0 stands at x 0 and
            // spans -3.75 to 3.75; its copy at 128 fills the right edge from 124.25 on, so the
            // halves meet when the band repeats.
            for (float shift : {-128.0f, 0.0f, 128.0f}) {
                const std::vector<Vec2> shape{
                    {x + shift - half, 14}, {x + shift + lean, tip}, {x + shift + half, 14}};
                canvas.FillPolygon(shape, blade);
            }
        }
        return canvas.ToTexture();
    });
}

Texture SandboxArt::Puff(engine::Engine& engine) {
    return Cached(engine, "puff", [] { return ProceduralTextures::SoftCircle(32, kWhite); });
}

}  // namespace content
