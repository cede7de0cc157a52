/*
 * Paints side views of the cars, nose to the right, from the outline, wheels, style and colour in
 * their CarInfo. The car is first brought to the width its style was designed for, so the painters
 * can place parts at fixed offsets in metres, and the finished picture's size is multiplied back
 * by the car's scale. The cockpit, cage and exhaust points go through the same two steps, which
 * keeps them in line with the picture. Painting works in layers, later shapes covering earlier
 * ones, so the order of calls inside a painter matters. Textures are requested through the
 * renderer's store under a key per car, or a shared key for the effects.
 */
#include "content/cars/CarArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/GameCatalog.h"
#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace content {

using engine::BoundsOf;
using engine::Box2;
using engine::Color;
using engine::PixelCanvas;
using engine::Vec2;

namespace {

using Texture = std::shared_ptr<engine::Texture>;
using Outline = std::vector<Vec2>;

// Applies to the body at its design size, so a car scaled up to twice that size still gets a
// picture with the same number of pixels.
constexpr float kPixelsPerMetre = 100;
// Parts that stick out past the ends must fit in this margin or be cut off; the jeep's spare wheel
// reaches 0.23 m behind the body.
constexpr float kMarginSide = 0.3f;    // metres of picture beside the body
constexpr float kMarginBelow = 0.2f;   // metres of picture under the body
// The rover's dish needs this height in full: its centre is 0.69 m over the body's top and it
// rises another 0.16 m.
constexpr float kMarginAbove = 0.85f;  // metres of picture over the body's top (cage, driver)

const Color kWhite{1, 1, 1, 1};
const Color kTyre = Color::Rgb(40, 40, 44);
const Color kChrome = Color::Rgb(196, 204, 214);
const Color kTube = Color::Rgb(52, 58, 66);
const Color kSkin = Color::Rgb(244, 190, 150);

enum class Style { Jeep, Buggy, Coupe, Truck, Rover, Sport };

// A style name not listed here, including an empty one, gives a jeep.
Style StyleOf(const CarInfo& car) {
    if (car.style == "buggy") return Style::Buggy;
    if (car.style == "coupe") return Style::Coupe;
    if (car.style == "truck") return Style::Truck;
    if (car.style == "rover") return Style::Rover;
    if (car.style == "sport") return Style::Sport;
    return Style::Jeep;
}

// The body width each style's parts are drawn for, metres; a wider body scales them up.
float DesignWidth(Style style) {
    // A jeep body 3.45 m wide is 1.5 times its design width of 2.3, so its parts come out 1.5
    // times as large. Changing a width here resizes the painted parts of that style against their
    // bodies.
    switch (style) {
        case Style::Buggy:
            return 2.05f;
        case Style::Coupe:
            return 2.5f;
        case Style::Truck:
            return 2.8f;
        case Style::Rover:
            return 2.4f;
        case Style::Sport:
            return 2.62f;
        case Style::Jeep:
            break;
    }
    return 2.3f;
}

// The car at the size its style is drawn at: its outline and wheels divided by its scale.
CarInfo AtDesignSize(const CarInfo& car) {
    // Only the geometry is divided; id, style and colour stay, so the copy can be painted and
    // keyed like the original. For a scale of 2, a wheel radius of 0.8 m becomes 0.4 m.
    const float scale = CarArt::Scale(car);
    CarInfo design = car;
    for (Vec2& p : design.bodyShape) p = p / scale;
    design.wheels.rear = car.wheels.rear / scale;
    design.wheels.front = car.wheels.front / scale;
    design.wheels.radius = car.wheels.radius / scale;
    return design;
}

Outline Scaled(Outline points, float scale) {
    for (Vec2& p : points) p = p * scale;
    return points;
}

// Lets the painters write a part's corners relative to the cockpit point and move them into the
// body's frame in one go.
Outline Shift(Vec2 by, std::initializer_list<Vec2> points) {
    Outline out;
    for (Vec2 p : points) out.push_back(p + by);
    return out;
}

// Paints in metres of the body's frame (y up) on a canvas whose pixels run down.
class Painter {
  public:
    // Rounded up so that a fraction of a pixel at the right or lower edge is not lost. The canvas
    // is declared before area_ and therefore initialised first, which is why its size comes from
    // the parameter and not from the member.
    explicit Painter(Box2 area)
        : canvas(static_cast<int>(std::ceil((area.max.x - area.min.x) * kPixelsPerMetre)),
                 static_cast<int>(std::ceil((area.max.y - area.min.y) * kPixelsPerMetre))),
          area_(area) {}

    // Subtracting from the area's top turns y over. With an area from (-1.5, -0.5) up to a top of
    // 1.5, the point (0, 1) lands on pixel (150, 50).
    Vec2 P(Vec2 m) const {
        return {(m.x - area_.min.x) * kPixelsPerMetre, (area_.max.y - m.y) * kPixelsPerMetre};
    }
    // For lengths, which need neither the offset nor the flip of P. Static, so shape functions can
    // use it without holding a painter.
    static float M(float metres) { return metres * kPixelsPerMetre; }
    Outline Px(const Outline& metres) const {
        Outline out;
        for (Vec2 m : metres) out.push_back(P(m));
        return out;
    }

    // A shape in pixels filled within its box (given in metres) by paint.
    void Fill(const PixelCanvas::Shape& shape, Box2 box, const PixelCanvas::Paint& paint) {
        // The larger y gives the smaller row, so a is the upper left corner and b the lower right.
        // The 0.05 m added around the box leaves 5 pixels for grown outlines and soft edges; a
        // shape that grows further than that is cut off.
        const Vec2 a = P({box.min.x - 0.05f, box.max.y + 0.05f}),
                   b = P({box.max.x + 0.05f, box.min.y - 0.05f});
        canvas.FillShape(shape, a, b, paint);
    }
    void Fill(const PixelCanvas::Shape& shape, Box2 box, Color color) {
        Fill(shape, box, [color](Vec2) { return color; });
    }
    // A polygon grown by grow metres, shaded from top to bottom through three colours.
    void Shaded(const Outline& outline, Color top, Color mid, Color bottom, float grow = 0) {
        const Outline px = Px(outline);
        const Box2 box = BoundsOf(outline);
        // The shading runs over the outline before it is grown, so the added rim takes the end
        // colours through the clamp below.
        const float y0 = P({0, box.max.y}).y, y1 = P({0, box.min.y}).y;
        // PolygonDistance is negative inside the polygon, so subtracting the growth moves the edge
        // outward by that much.
        Fill([px, grow](Vec2 q) { return PixelCanvas::PolygonDistance(q, px) - M(grow); }, box,
             [=](Vec2 q) {
                 // The divisor is at least one pixel, so a flat outline does not divide by zero.
                 const float t = engine::Clamp01((q.y - y0) / std::max(y1 - y0, 1.0f));
                 // The middle colour is reached 30% of the way down: at t = 0.15 the paint is half
                 // top and half middle, at t = 0.65 half middle and half bottom.
                 return t < 0.3f ? engine::Lerp(top, mid, t / 0.3f)
                                 : engine::Lerp(mid, bottom, (t - 0.3f) / 0.7f);
             });
    }
    void Polygon(const Outline& outline, Color color) {
        const Outline px = Px(outline);
        canvas.FillPolygon(px, color);
    }
    void Line(Vec2 a, Vec2 b, float width, Color color) {
        canvas.StrokeLine(P(a), P(b), M(width), color);
    }
    // The thin lighter line is moved up and to the left by a fixed amount, whatever the tube's
    // direction, so the tubes of a frame look lit from one side.
    void Tube(Vec2 a, Vec2 b, float width, Color color) {
        Line(a, b, width, color);
        Line(a + Vec2(-0.008f, 0.012f), b + Vec2(-0.008f, 0.012f), width * 0.3f,
             Lighter(color, 0.45f));
    }
    void Circle(Vec2 c, float r, Color color) { canvas.FillCircle(P(c), M(r), color); }
    void Ring(Vec2 c, float inner, float outer, Color color) {
        canvas.FillRing(P(c), M(inner), M(outer), color);
    }
    void Ellipse(Vec2 c, Vec2 r, Color color) { canvas.FillEllipse(P(c), {M(r.x), M(r.y)}, color); }
    // Takes the lower left and upper right corners in metres; the y values swap places because the
    // canvas wants the upper left one first.
    void Rect(Vec2 min, Vec2 max, float radius, Color color) {
        canvas.FillRoundedRect(P({min.x, max.y}), P({max.x, min.y}), M(radius), color);
    }
    // Glass: a dark tint with a pale sky reflection at the top and a glint.
    void Glass(const Outline& outline, float alpha) {
        const Box2 box = BoundsOf(outline);
        Shaded(outline, Color{0.82f, 0.93f, 1, alpha}, Color{0.55f, 0.72f, 0.86f, alpha},
               Color{0.22f, 0.3f, 0.42f, alpha});
        // The glint starts 45% along the top and slants back and down over 60% of the height. It
        // is a plain line that is not clipped to the outline, so a very narrow or slanted pane
        // would let it show outside.
        const Vec2 a{box.min.x + (box.max.x - box.min.x) * 0.45f, box.max.y - 0.05f};
        Line(a, a + Vec2(-0.12f, -(box.max.y - box.min.y) * 0.6f), 0.03f,
             Color{1, 1, 1, 0.35f * alpha + 0.1f});
    }

    /// The picture's extent, metres.
    Box2 area() const { return area_; }

    PixelCanvas canvas;

  private:
    Box2 area_;
};

// Finds the middle of the body's top edge, which the driver, cage and cabin are placed from. With
// top corners at x = -0.6 and 0.2 the cockpit lies at x = -0.2, at the height of the highest
// point.
Vec2 DesignCockpit(const CarInfo& car) {
    const Box2 box = BoundsOf(car.bodyShape);
    // The two bounds start swapped so that the first top corner sets both; the highest point
    // passes the test below, so an outline with points does set them.
    float left = box.max.x, right = box.min.x;
    for (Vec2 p : car.bodyShape) {
        // The 2 cm of tolerance lets both ends of a slightly sloping top count; without it a
        // single corner could become the cockpit.
        if (p.y < box.max.y - 0.02f) continue;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    return {(left + right) / 2, box.max.y};
}

// Corners are given relative to the cockpit, in order from the lower rear to the lower front and
// then back over the top. PaintRover picks its tubes by index, so that order must hold. The coupe,
// truck and sport painters fill this outline as the cabin's shell, while the jeep and buggy draw
// tubes from numbers of their own that lie close to it, so a change to one calls for a change to
// the other.
Outline DesignCage(const CarInfo& car) {
    const Vec2 c = DesignCockpit(car);
    switch (StyleOf(car)) {
        case Style::Buggy:
            return Shift(c, {{-0.36f, -0.12f}, {0.66f, -0.2f}, {0.28f, 0.63f}, {-0.22f, 0.63f}});
        case Style::Coupe:
            return Shift(c, {{-0.5f, -0.02f}, {0.72f, -0.02f}, {0.3f, 0.4f}, {-0.28f, 0.4f}});
        // The cab has a fifth corner at the foot of its sloping front, and starts 0.34 m under the
        // body's top, so it overlaps the chassis painted before it.
        case Style::Truck:
            return Shift(c, {{-0.42f, -0.34f},
                             {0.66f, -0.34f},
                             {0.55f, -0.04f},
                             {0.32f, 0.32f},
                             {-0.42f, 0.32f}});
        case Style::Rover:
            return Shift(c, {{-0.36f, -0.02f}, {0.36f, -0.02f}, {0.3f, 0.63f}, {-0.3f, 0.63f}});
        case Style::Sport:
            return Shift(c, {{-0.56f, -0.02f}, {0.68f, -0.06f}, {0.16f, 0.3f}, {-0.3f, 0.3f}});
        case Style::Jeep:
            break;
    }
    return Shift(c, {{-0.5f, -0.02f}, {0.52f, -0.04f}, {0.22f, 0.65f}, {-0.38f, 0.65f}});
}

// The buggy's point lies by the open ends of its two pipes and the truck's at the tip of its
// stack. The other styles use a point just behind the lower rear corner of the body's bounds.
Vec2 DesignExhaust(const CarInfo& car) {
    const Box2 box = BoundsOf(car.bodyShape);
    const Vec2 c = DesignCockpit(car);
    switch (StyleOf(car)) {
        case Style::Buggy:
            return c + Vec2(-0.92f, 0.26f);
        case Style::Truck:
            return {c.x - 0.55f, c.y + 0.42f};
        default:
            return {box.min.x - 0.05f, box.min.y + 0.04f};
    }
}

struct Driver {
    Color suit;
    Color helmet;
    Color visor = Color::Rgb(38, 50, 72);
    // Selects a round helmet in fixed colours and pale gloves, so of the colours above only the
    // suit counts.
    bool astronaut = false;
};

// The driver sitting at hip, holding a steering wheel ahead.
void PaintDriver(Painter& p, Vec2 hip, const Driver& d) {
    // The joints are fixed offsets from the hip, so moving the hip moves the whole figure. It is
    // painted from back to front: seat, body, arm, steering wheel, then the head.
    const Vec2 shoulder = hip + Vec2(0.02f, 0.32f);
    const Vec2 head = hip + Vec2(0.05f, 0.52f);
    const Vec2 hands = hip + Vec2(0.32f, 0.2f);
    p.Rect(hip + Vec2(-0.26f, -0.08f), hip + Vec2(-0.14f, 0.42f), 0.05f,
           Color::Rgb(58, 58, 64));  // seat back
    p.Rect(hip + Vec2(-0.16f, -0.06f), hip + Vec2(0.16f, 0.38f), 0.11f, d.suit);
    p.Rect(hip + Vec2(-0.12f, -0.02f), hip + Vec2(0.1f, 0.34f), 0.09f, Lighter(d.suit, 0.12f));
    // The arm is two strokes that meet at an elbow a little behind and below the hands.
    p.Line(shoulder, hands - Vec2(0.1f, 0.04f), 0.09f, Darker(d.suit, 0.18f));
    p.Line(hands - Vec2(0.1f, 0.04f), hands, 0.08f, Darker(d.suit, 0.18f));
    p.Circle(hands, 0.045f, d.astronaut ? Color::Rgb(225, 225, 230) : kSkin);
    p.Line(hands + Vec2(-0.07f, -0.12f), hands + Vec2(0.05f, 0.12f), 0.04f,
           Color::Rgb(36, 36, 40));  // wheel rim
    p.Line(hands + Vec2(-0.01f, 0), hands + Vec2(-0.12f, -0.1f), 0.03f,
           Color::Rgb(36, 36, 40));  // column
    if (d.astronaut) {
        p.Circle(head, 0.2f, Color::Rgb(236, 238, 242));
        p.Ellipse(head + Vec2(0.06f, 0.0f), {0.13f, 0.11f}, Color::Rgb(212, 160, 40));
        p.Ellipse(head + Vec2(0.04f, 0.03f), {0.07f, 0.04f}, Color{1, 1, 1, 0.5f});
        // The faint disc and thin ring around the helmet are painted after it, so they read as a
        // clear bubble.
        p.Circle(head, 0.23f, Color{0.85f, 0.93f, 1, 0.22f});
        p.Ring(head, 0.215f, 0.235f, Color{1, 1, 1, 0.55f});
        return;
    }
    p.Rect(head + Vec2(-0.08f, -0.24f), head + Vec2(0.04f, -0.12f), 0.03f, kSkin);  // neck
    // A darker disc 0.015 m larger than the helmet leaves a thin rim around it as an outline.
    p.Circle(head, 0.185f, Darker(d.helmet, 0.35f));
    p.Circle(head, 0.17f, d.helmet);
    p.Circle(head + Vec2(-0.04f, 0.05f), 0.11f, Lighter(d.helmet, 0.25f));
    const Vec2 c = p.P(head);
    const float r = Painter::M(0.17f);
    // A stripe over the crown and the visor on the front half.
    p.Fill(
        [c, r](Vec2 q) {
            // The larger of two distances is negative only where both are, so this fills the
            // overlap of helmet and stripe. With r at 17 pixels the stripe's middle is about 2.5
            // pixels behind the centre, and it is about 5.4 pixels wide.
            return std::max(PixelCanvas::CircleDistance(q, c, r),
                            std::fabs(q.x - c.x + r * 0.15f) - r * 0.16f);
        },
        {head - Vec2(0.2f, 0.2f), head + Vec2(0.2f, 0.2f)}, kWhite.WithAlpha(0.85f));
    // The visor's box runs 0.26 m forward, past the helmet's 0.17 m radius, and leaves it to the
    // circle to round off the front. The circle is taken at 97% so that a sliver of helmet stays
    // around it.
    const Vec2 v0 = p.P(head + Vec2(0.0f, 0.03f)), v1 = p.P(head + Vec2(0.26f, -0.09f));
    p.Fill(
        [c, r, v0, v1](Vec2 q) {
            return std::max(PixelCanvas::CircleDistance(q, c, r * 0.97f),
                            PixelCanvas::RoundedRectDistance(q, v0, v1, Painter::M(0.04f)));
        },
        {head - Vec2(0.2f, 0.2f), head + Vec2(0.2f, 0.2f)}, d.visor);
    p.Line(head + Vec2(0.07f, -0.01f), head + Vec2(0.14f, -0.03f), 0.022f, Color{1, 1, 1, 0.7f});
}

// The chassis from the car's collider outline: edge, shaded paint, wheel arches, seams, lights.
void PaintChassis(Painter& p, const CarInfo& car, Color paint) {
    const Outline px = p.Px(car.bodyShape);
    const Box2 box = BoundsOf(car.bodyShape);
    const Color edge = Darker(paint, 0.55f);
    const auto body = [px](Vec2 q) { return PixelCanvas::PolygonDistance(q, px); };
    // The dark copy, grown by 0.03 m, goes first; the paint laid over it leaves a 3-pixel outline.
    p.Shaded(car.bodyShape, edge, edge, edge, 0.03f);
    p.Shaded(car.bodyShape, Lighter(paint, 0.38f), paint, Darker(paint, 0.38f));
    for (Vec2 axle : {car.wheels.rear, car.wheels.front}) {
        const Vec2 c = p.P(axle);
        const float r = car.wheels.radius;
        p.Fill(
            [&](Vec2 q) {
                // Cuts the arch disc to the body, so nothing is painted in the open air below it.
                // For a wheel radius of 0.4 m the edge colour reaches 0.5 m from the axle.
                return std::max(body(q), PixelCanvas::CircleDistance(q, c, Painter::M(r + 0.1f)));
            },
            box, edge);
        p.Fill(
            [&](Vec2 q) {
                // The dark well covers the first disc up to 0.05 m past the wheel, leaving an edge
                // band 0.05 m wide. The wheel itself is not painted here, as it has its own
                // texture.
                return std::max(body(q), PixelCanvas::CircleDistance(q, c, Painter::M(r + 0.05f)));
            },
            box, Color::Rgb(34, 24, 24));
    }
    // A highlight along the top, a shadow line along the sill, door seams.
    p.Fill(
        [&](Vec2 q) {
            // Adding to the distance shrinks the body by 3 pixels, which keeps the sill line off
            // the outline. The line lies between 0.045 and 0.095 m above the body's lowest point.
            return std::max(body(q) + Painter::M(0.03f),
                            std::fabs(q.y - p.P({0, box.min.y + 0.07f}).y) - Painter::M(0.025f));
        },
        box, Darker(paint, 0.5f).WithAlpha(0.7f));
    const float mid = (box.min.x + box.max.x) / 2;
    p.Line({mid - 0.35f, box.min.y + 0.12f}, {mid - 0.35f, box.max.y - 0.12f}, 0.014f,
           edge.WithAlpha(0.6f));
    p.Line({mid + 0.3f, box.min.y + 0.12f}, {mid + 0.3f, box.max.y - 0.16f}, 0.014f,
           edge.WithAlpha(0.6f));
    // Head and tail lights on the ends, bumpers under them.
    p.Rect({box.max.x - 0.13f, box.min.y + 0.14f}, {box.max.x + 0.01f, box.min.y + 0.25f}, 0.04f,
           Color::Rgb(255, 238, 130));
    p.Circle({box.max.x - 0.05f, box.min.y + 0.195f}, 0.03f, kWhite);
    p.Rect({box.min.x - 0.01f, box.min.y + 0.15f}, {box.min.x + 0.09f, box.min.y + 0.27f}, 0.03f,
           Color::Rgb(255, 96, 60));
    // Lights and bumpers are placed from the body's bounds, not its outline, so an outline that
    // pulls in at these heights would leave them hanging clear of the body.
    p.Rect({box.max.x - 0.2f, box.min.y - 0.06f}, {box.max.x + 0.08f, box.min.y + 0.07f}, 0.05f,
           Color::Rgb(58, 64, 72));
    p.Rect({box.min.x - 0.08f, box.min.y - 0.06f}, {box.min.x + 0.2f, box.min.y + 0.07f}, 0.05f,
           Color::Rgb(58, 64, 72));
}

// A stripe band across the chassis at height y (metres), clipped to the body.
void PaintStripe(Painter& p, const CarInfo& car, float y, float half, Color color) {
    const Outline px = p.Px(car.bodyShape);
    const float row = p.P({0, y}).y;
    p.Fill(
        [px, row, half](Vec2 q) {
            // The band covers half on either side of the row, and stays 0.04 m inside the body's
            // edge so that the dark outline is not broken.
            return std::max(PixelCanvas::PolygonDistance(q, px) + Painter::M(0.04f),
                            std::fabs(q.y - row) - Painter::M(half));
        },
        BoundsOf(car.bodyShape), color);
}

// A closed cabin: painted shell, windows with the driver seen through them, glass over him.
void PaintCabin(Painter& p, const Outline& shell, const std::vector<Outline>& windows, Vec2 hip,
                const Driver& d, Color paint) {
    // Shell, empty windows, driver and glass go on in this order; the glass comes last so that its
    // tint and glint lie over the driver.
    p.Shaded(shell, Darker(paint, 0.55f), Darker(paint, 0.55f), Darker(paint, 0.55f), 0.03f);
    p.Shaded(shell, Lighter(paint, 0.4f), Lighter(paint, 0.1f), Darker(paint, 0.2f));
    for (const Outline& w : windows)
        p.Shaded(w, Color::Rgb(70, 84, 100), Color::Rgb(46, 56, 70), Color::Rgb(30, 36, 46));
    // The driver on a layer of his own, laid in only where a window shows him.
    Painter layer(p.area());
    // The layer has the same area as the picture, so a pixel has the same coordinates on both.
    PaintDriver(layer, hip, d);
    std::vector<Outline> windowPx;
    for (const Outline& w : windows) windowPx.push_back(p.Px(w));
    for (int y = 0; y < p.canvas.height(); ++y) {
        for (int x = 0; x < p.canvas.width(); ++x) {
            const Color c = layer.canvas.At(x, y);
            // Most of the layer may be empty, and skipping those pixels saves measuring the
            // distance to the windows.
            if (c.a <= 0) continue;
            float inside = 1e9f;
            // The smallest distance belongs to the nearest window, so the driver shows through any
            // of them.
            for (const Outline& w : windowPx)
                inside = std::min(inside, PixelCanvas::PolygonDistance({x + 0.5f, y + 0.5f}, w));
            // Turns the distance from the pixel's centre into coverage: half a pixel or more
            // inside gives 1, on the edge 0.5, half a pixel outside 0. This keeps the window's
            // edge smooth.
            p.canvas.Blend(x, y, c, engine::Clamp01(0.5f - inside));
        }
    }
    for (const Outline& w : windows) p.Glass(w, 0.35f);
}

void PaintJeep(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    const Box2 box = BoundsOf(car.bodyShape);
    // Spare wheel on the tail, the driver, the roll cage over him.
    const Vec2 spare{box.min.x + 0.02f, c.y - 0.12f};
    p.Circle(spare, 0.25f, kTyre);
    p.Ring(spare, 0.12f, 0.16f, Lighter(kTyre, 0.2f));
    p.Circle(spare, 0.12f, kChrome);
    // The hip is 0.14 m under the body's top, so the chassis painted later covers the lower part
    // of the driver and he appears to sit in the car.
    PaintDriver(p, c + Vec2(-0.12f, -0.14f), {Color::Rgb(33, 102, 204), Color::Rgb(255, 196, 0)});
    const Vec2 rear = c + Vec2(-0.48f, 0), rearTop = c + Vec2(-0.36f, 0.62f),
               frontTop = c + Vec2(0.2f, 0.62f), front = c + Vec2(0.52f, -0.04f);
    p.Polygon({c + Vec2(0.3f, -0.02f), c + Vec2(0.5f, -0.02f), c + Vec2(0.26f, 0.5f),
               c + Vec2(0.17f, 0.5f)},
              Color{0.75f, 0.9f, 1.0f, 0.35f});
    for (auto [a, b] :
         {std::pair{rear, rearTop}, std::pair{rearTop, frontTop}, std::pair{frontTop, front}})
        p.Tube(a, b, 0.06f, kTube);
    // A thinner brace runs across the frame from the lower rear to the upper front.
    p.Tube(rear, frontTop, 0.035f, kTube);
    // Painted after the frame and driver to hide the feet of both.
    PaintChassis(p, car, paint);
    PaintStripe(p, car, box.min.y + 0.28f, 0.035f, Color::Rgb(255, 236, 179));
}

void PaintBuggy(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    // The bare engine behind the seat with its pipes, then the driver in the tube frame.
    const Vec2 e = c + Vec2(-0.48f, -0.12f);
    p.Rect(e + Vec2(-0.22f, -0.14f), e + Vec2(0.2f, 0.16f), 0.05f, Color::Rgb(92, 96, 104));
    for (int i = 0; i < 4; ++i)
        p.Line(e + Vec2(-0.18f + i * 0.11f, 0.16f), e + Vec2(-0.18f + i * 0.11f, 0.24f), 0.05f,
               kChrome);
    // The two pipes end close to the buggy's point in DesignExhaust, so they should be moved
    // together with it.
    p.Tube(e + Vec2(-0.1f, 0.05f), e + Vec2(-0.42f, 0.32f), 0.06f, kChrome);
    p.Tube(e + Vec2(0.05f, 0.05f), e + Vec2(-0.3f, 0.38f), 0.06f, kChrome);
    PaintDriver(p, c + Vec2(0.02f, -0.16f),
                {Color::Rgb(230, 70, 40), Color::Rgb(250, 250, 250), Color::Rgb(30, 30, 36)});
    const Vec2 a = c + Vec2(-0.34f, -0.12f), top0 = c + Vec2(-0.2f, 0.6f),
               top1 = c + Vec2(0.26f, 0.6f), b = c + Vec2(0.64f, -0.2f);
    for (auto [from, to] :
         {std::pair{a, top0}, std::pair{top0, top1}, std::pair{top1, b}, std::pair{a, top1}})
        p.Tube(from, to, 0.055f, Color::Rgb(40, 40, 44));
    // Covers the lower ends of the frame, the seat and the engine where they reach into the body.
    PaintChassis(p, car, paint);
    // A race number disc on the flank.
    const Box2 box = BoundsOf(car.bodyShape);
    const Vec2 disc{c.x + 0.55f, box.min.y + 0.16f};
    p.Circle(disc, 0.12f, kWhite);
    p.Ring(disc, 0.085f, 0.1f, Color::Rgb(30, 30, 36));
    p.Line(disc + Vec2(0.0f, -0.06f), disc + Vec2(0.0f, 0.06f), 0.03f, Color::Rgb(30, 30, 36));
}

// Unlike the open cars, the chassis comes first here: the cabin has a shell of its own, and the
// driver is masked to its windows.
void PaintCoupe(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    PaintChassis(p, car, paint);
    const Box2 box = BoundsOf(car.bodyShape);
    PaintStripe(p, car, box.min.y + 0.2f, 0.05f, kWhite);
    // The red line runs along the middle of the white band and leaves 0.035 m of white above and
    // below it.
    PaintStripe(p, car, box.min.y + 0.2f, 0.015f, Color::Rgb(220, 40, 40));
    const Outline shell = DesignCage(car);
    const std::vector<Outline> windows{
        Shift(c, {{-0.4f, 0.03f}, {-0.02f, 0.03f}, {-0.02f, 0.34f}, {-0.22f, 0.34f}}),
        Shift(c, {{0.04f, 0.03f}, {0.6f, 0.03f}, {0.27f, 0.34f}, {0.04f, 0.34f}})};
    // With the hip 0.29 m under the body's top, the centre of the head is 0.23 m above it, between
    // the windows' lower edge at 0.03 m and their upper edge at 0.34 m.
    PaintCabin(p, shell, windows, c + Vec2(-0.1f, -0.29f),
               {Color::Rgb(250, 250, 250), Color::Rgb(47, 125, 225)}, paint);
}

void PaintTruck(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    const Box2 box = BoundsOf(car.bodyShape);
    // The stakes of the cargo bed and the exhaust stack behind the cab.
    const float bedTop = box.min.y + 0.78f;
    // Stakes stand every 0.28 m until the back of the cab. With the tail at x = -1.4 and the
    // cockpit at 0.5 they start at -1.32 and the fifth, at -0.2, is the last. A bed too short for
    // one gets none.
    for (float x = box.min.x + 0.08f; x < c.x - 0.5f; x += 0.28f)
        p.Tube({x, box.max.y - 0.4f}, {x, bedTop}, 0.045f, Color::Rgb(120, 84, 52));
    p.Tube({box.min.x + 0.05f, bedTop - 0.02f}, {c.x - 0.5f, bedTop - 0.02f}, 0.05f,
           Color::Rgb(140, 100, 62));
    p.Tube({box.min.x + 0.05f, bedTop - 0.18f}, {c.x - 0.5f, bedTop - 0.18f}, 0.04f,
           Color::Rgb(140, 100, 62));
    // The stack ends at the point that CarArt::Exhaust also derives its answer from, so the drawn
    // tip and that answer stay together.
    p.Tube(DesignExhaust(car) + Vec2(0, -0.55f), DesignExhaust(car), 0.07f, kChrome);
    PaintChassis(p, car, paint);
    const std::vector<Outline> windows{
        Shift(c, {{-0.3f, -0.1f}, {0.45f, -0.1f}, {0.26f, 0.22f}, {-0.3f, 0.22f}})};
    // The hip sits lower than in the coupe because this window reaches down to 0.1 m under the
    // body's top.
    PaintCabin(p, DesignCage(car), windows, c + Vec2(-0.08f, -0.4f),
               {Color::Rgb(70, 110, 160), Color::Rgb(240, 120, 30)}, paint);
    // A chrome grille on the nose.
    for (int i = 0; i < 3; ++i)
        p.Line({box.max.x - 0.02f, box.min.y + 0.08f + i * 0.06f},
               {box.max.x - 0.2f, box.min.y + 0.08f + i * 0.06f}, 0.025f, kChrome);
}

void PaintRover(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    const Box2 box = BoundsOf(car.bodyShape);
    // Antenna with its dish and the solar panel at the back, the astronaut under a roll bar.
    const Vec2 mast{box.min.x + 0.18f, box.max.y - 0.05f};
    p.Tube(mast, mast + Vec2(0, 0.72f), 0.035f, kChrome);
    p.Ellipse(mast + Vec2(0.04f, 0.74f), {0.07f, 0.16f}, Color::Rgb(230, 232, 238));
    p.Ellipse(mast + Vec2(0.06f, 0.74f), {0.04f, 0.12f}, Color::Rgb(170, 176, 188));
    const Vec2 post{box.min.x + 0.45f, box.max.y - 0.05f};
    p.Tube(post, post + Vec2(-0.05f, 0.3f), 0.04f, kChrome);
    // The corners run lower rear, lower front, upper front, upper rear; the grid lines below pick
    // them by index and would cross if the order changed.
    const Outline panel{{box.min.x - 0.12f, box.max.y + 0.28f},
                        {box.min.x + 0.62f, box.max.y + 0.36f},
                        {box.min.x + 0.6f, box.max.y + 0.52f},
                        {box.min.x - 0.14f, box.max.y + 0.42f}};
    p.Shaded(panel, Color::Rgb(96, 140, 220), Color::Rgb(46, 80, 170), Color::Rgb(28, 46, 110),
             0.015f);
    for (int i = 1; i < 5; ++i) {
        // Four lines at 0.2, 0.4, 0.6 and 0.8 of the way along join the lower edge to the upper
        // one, so they follow the panel's tilt and split it into five cells.
        const float t = i / 5.0f;
        p.Line(panel[0] + (panel[1] - panel[0]) * t, panel[3] + (panel[2] - panel[3]) * t, 0.01f,
               Color{1, 1, 1, 0.35f});
    }
    p.Line((panel[0] + panel[3]) * 0.5f, (panel[1] + panel[2]) * 0.5f, 0.01f,
           Color{1, 1, 1, 0.35f});
    PaintDriver(p, c + Vec2(0.0f, -0.12f),
                {Color::Rgb(236, 238, 242), kWhite, Color::Rgb(212, 160, 40), true});
    const Outline bar = DesignCage(car);
    p.Tube(bar[0], bar[1], 0.05f, kTube);
    p.Tube(bar[1], bar[2], 0.05f, kTube);
    p.Tube(bar[2], bar[3], 0.05f, kTube);
    PaintChassis(p, car, paint);
    // Gold foil over the lower flank.
    const Outline px = p.Px(car.bodyShape);
    const float row = p.P({0, box.min.y + 0.14f}).y;
    p.Fill(
        [px, row](Vec2 q) {
            return std::max(PixelCanvas::PolygonDistance(q, px) + Painter::M(0.05f),
                            std::fabs(q.y - row) - Painter::M(0.06f));
        },
        box,
        [](Vec2 q) {
            // The sine is moved from -1..1 to 0..1 to blend the two golds. It depends on the pixel
            // column, repeating about every 16 pixels, which gives the foil upright creases.
            return engine::Lerp(Color::Rgb(240, 196, 70), Color::Rgb(190, 140, 30),
                                0.5f + 0.5f * std::sin(q.x * 0.4f));
        });
}

void PaintSport(Painter& p, const CarInfo& car, Vec2 c, Color paint) {
    const Box2 box = BoundsOf(car.bodyShape);
    // The rear wing on its stand, behind the body.
    p.Tube({box.min.x + 0.3f, box.min.y + 0.2f}, {box.min.x + 0.22f, box.max.y + 0.14f}, 0.05f,
           Color::Rgb(30, 30, 34));
    p.Shaded({{box.min.x - 0.06f, box.max.y + 0.1f},
              {box.min.x + 0.5f, box.max.y + 0.14f},
              {box.min.x + 0.5f, box.max.y + 0.2f},
              {box.min.x - 0.02f, box.max.y + 0.2f}},
             Lighter(paint, 0.3f), paint, Darker(paint, 0.4f));
    // Covers the foot of the wing's stand, so the wing appears to rise from behind the body.
    PaintChassis(p, car, paint);
    PaintStripe(p, car, box.min.y + 0.2f, 0.028f, kWhite.WithAlpha(0.9f));
    p.Ellipse({c.x + 0.55f, box.min.y + 0.15f}, {0.16f, 0.05f},
              Color::Rgb(26, 26, 30));  // side intake
    const std::vector<Outline> windows{
        Shift(c, {{-0.46f, 0.0f}, {0.58f, 0.0f}, {0.12f, 0.24f}, {-0.26f, 0.24f}})};
    // The roof is low, so the hip goes 0.39 m under the body's top; the head's centre is then 0.13
    // m above it, and the window's upper edge at 0.24 m trims the helmet.
    PaintCabin(p, DesignCage(car), windows, c + Vec2(-0.12f, -0.39f),
               {Color::Rgb(30, 30, 36), Color::Rgb(250, 220, 40), Color::Rgb(20, 20, 24)}, paint);
}

// Gives null when the engine has no renderer, so callers must accept a picture without a texture.
// The key has to stand for everything make draws from. The callers' functions refer to their
// locals, so make must be run during this call and not kept.
Texture Cached(engine::Engine& engine, const std::string& key,
               const std::function<Texture()>& make) {
    engine::Renderer* renderer = engine::Renderer::Of(engine);
    return renderer ? renderer->textures().GetOrCreate("cars/" + key, make) : nullptr;
}

Box2 PictureArea(const CarInfo& car) {
    const Box2 box = BoundsOf(car.bodyShape);
    // The lower bound is the body's lowest point or a fifth of a wheel radius under the lower
    // axle, whichever is lower. With the body down to -0.3, axles at -0.4 and a radius of 0.4 that
    // is -0.48, and the margin takes the picture to -0.68.
    const float bottom = std::min(
        box.min.y, std::min(car.wheels.rear.y, car.wheels.front.y) - car.wheels.radius * 0.2f);
    return {{box.min.x - kMarginSide, bottom - kMarginBelow},
            {box.max.x + kMarginSide, box.max.y + kMarginAbove}};
}

}  // namespace

float CarArt::Scale(const CarInfo& car) {
    const Box2 box = BoundsOf(car.bodyShape);
    // The lower limit of 0.1 keeps AtDesignSize from dividing by zero when a body has no width. A
    // sport body 3.93 m wide gives 3.93 / 2.62 = 1.5.
    return std::max(0.1f, (box.max.x - box.min.x) / DesignWidth(StyleOf(car)));
}

Vec2 CarArt::Cockpit(const CarInfo& car) {
    // Measured at design size and multiplied back, because the 2 cm tolerance and the offsets in
    // the Design functions are meant for that size.
    return DesignCockpit(AtDesignSize(car)) * Scale(car);
}

std::vector<Vec2> CarArt::CageOutline(const CarInfo& car) {
    return Scaled(DesignCage(AtDesignSize(car)), Scale(car));
}

Vec2 CarArt::Exhaust(const CarInfo& car) {
    return DesignExhaust(AtDesignSize(car)) * Scale(car);
}

// Size and pivot are filled in even when there is no texture, so the picture's layout does not
// depend on a renderer.
CarPicture CarArt::Body(engine::Engine& engine, const CarInfo& info) {
    const CarInfo car = AtDesignSize(info);
    const Box2 area = PictureArea(car);
    CarPicture picture;
    // The scale comes from the original car; the copy is already at design size, so its own scale
    // would be about 1.
    picture.size = (area.max - area.min) * Scale(info);
    // The pivot is the place of the body's origin as a share of the picture, measured from the
    // lower left. An area from (-1.5, -0.5) to (1.5, 1.5) puts it at (0.5, 0.25), so the picture
    // lines up with the body's own frame.
    picture.pivot = {-area.min.x / (area.max.x - area.min.x),
                     -area.min.y / (area.max.y - area.min.y)};
    picture.texture = Cached(engine, "body" + std::to_string(car.id), [&car, area] {
        Painter p(area);
        const Vec2 c = DesignCockpit(car);
        // There is no default case, so a new style needs its own branch here or its picture stays
        // blank.
        switch (StyleOf(car)) {
            case Style::Jeep:
                PaintJeep(p, car, c, car.color);
                break;
            case Style::Buggy:
                PaintBuggy(p, car, c, car.color);
                break;
            case Style::Coupe:
                PaintCoupe(p, car, c, car.color);
                break;
            case Style::Truck:
                PaintTruck(p, car, c, car.color);
                break;
            case Style::Rover:
                PaintRover(p, car, c, car.color);
                break;
            case Style::Sport:
                PaintSport(p, car, c, car.color);
                break;
        }
        return p.canvas.ToTexture();
    });
    return picture;
}

std::shared_ptr<engine::Texture> CarArt::Wheel(engine::Engine& engine, const CarInfo& car) {
    return Cached(engine, "wheel" + std::to_string(car.id), [&car] {
        // Works from the wheel's real radius, not the design size. A radius of 0.5 m gives 120
        // pixels, with a fifth added to the diameter; a radius of 0.25 m would give 60 and is
        // raised to 64.
        const int size =
            std::max(64, static_cast<int>(car.wheels.radius * 2 * kPixelsPerMetre * 1.2f));
        switch (StyleOf(car)) {
            case Style::Buggy:
                return engine::ProceduralTextures::Wheel(size, kTyre, Color::Rgb(245, 183, 0), 6);
            case Style::Coupe:
                return engine::ProceduralTextures::Wheel(size, kTyre, Color::Rgb(236, 238, 242), 8);
            case Style::Truck:
                return engine::ProceduralTextures::Wheel(size, Color::Rgb(34, 34, 36), kChrome, 6);
            case Style::Rover:
                return engine::ProceduralTextures::Wheel(size, Color::Rgb(90, 92, 98),
                                                         Color::Rgb(214, 170, 60), 10);
            case Style::Sport:
                return engine::ProceduralTextures::Wheel(size, Color::Rgb(30, 30, 32),
                                                         Color::Rgb(60, 60, 66), 5);
            case Style::Jeep:
                break;
        }
        return engine::ProceduralTextures::Wheel(size, Color::Rgb(46, 46, 50),
                                                 Color::Rgb(200, 206, 214), 5);
    });
}

// One key without a car's id, so the cars share a single puff.
std::shared_ptr<engine::Texture> CarArt::Puff(engine::Engine& engine) {
    return Cached(engine, "puff",
                  [] { return engine::ProceduralTextures::SoftCircle(32, kWhite); });
}

namespace {

// A tongue of flame lying along x in a w x h picture: round at its root (the right edge),
// narrowing to a point at the left; reach is the share of the width it spans, thickness the
// share of the height at its root.
Outline FlameTongue(float w, float h, float reach, float thickness) {
    Outline points;
    // The centre of the round end, set back by its radius so that the curve just touches the right
    // edge. In a 256 x 96 picture with a reach of 0.6 and a thickness of 0.5 the radius is 24, the
    // root at 232 and the tip at 102.4.
    const float root = w - h * thickness / 2;
    const float tip = w - w * reach;
    constexpr int kSides = 18;
    for (int i = 0; i <= kSides; ++i) {
        const float t = static_cast<float>(i) / kSides;  // tip, along the top, round the root
        // The square root moves points quickly away from the tip. At t = 0.25 the point is halfway
        // to the root, while the half-height is about 38% of its full value, which gives a slender
        // tip that swells toward the root.
        const float along = tip + (root - tip) * std::sqrt(t);
        const float half = h * thickness / 2 * std::pow(t, 0.7f);
        points.push_back({along, h / 2 - half});
    }
    for (int i = 0; i <= 12; ++i) {
        // Sweeps from -90 to 90 degrees; with y running down, that goes from the end of the upper
        // edge, round the right side, to the start of the lower edge.
        const float a = engine::kPi * (-0.5f + static_cast<float>(i) / 12);
        points.push_back(
            {root + std::cos(a) * h * thickness / 2, h / 2 + std::sin(a) * h * thickness / 2});
    }
    // Runs back from root to tip so that the points make one closed loop; going the other way, the
    // outline would cross itself.
    for (int i = kSides; i >= 0; --i) {
        const float t = static_cast<float>(i) / kSides;
        const float along = tip + (root - tip) * std::sqrt(t);
        const float half = h * thickness / 2 * std::pow(t, 0.7f);
        points.push_back({along, h / 2 + half});
    }
    return points;
}

}  // namespace

std::shared_ptr<engine::Texture> CarArt::NitroFlame(engine::Engine& engine) {
    return Cached(engine, "nitro-flame", [] {
        constexpr float w = 256, h = 96;
        PixelCanvas canvas(static_cast<int>(w), static_cast<int>(h));
        // The four tongues share the right edge, and the later ones are shorter and thinner, so
        // the pale core sits at the root with the warmer colours showing around it.
        const Outline glow = FlameTongue(w, h, 1.0f, 0.98f);
        // Taking 4 off the distance widens the glow by 4 pixels. It is already about 94 of the 96
        // pixels high, so the picture's bounds trim the excess.
        canvas.FillShape([&glow](Vec2 p) { return PixelCanvas::PolygonDistance(p, glow) - 4; },
                         {0, 0}, {w, h},
                         [](Vec2 p) {
                             // Fades toward the tip: the hot gas cools as it trails off.
                             const float a = std::clamp(p.x / w, 0.0f, 1.0f);
                             // Opacity rises from 0.25 at the left edge to 0.7 at the right, where
                             // the flame leaves the exhaust.
                             return Color{1, 0.32f, 0.08f, 0.25f + 0.45f * a};
                         });
        canvas.FillPolygon(FlameTongue(w, h, 0.82f, 0.72f), Color::Rgb(255, 112, 24));
        canvas.FillPolygon(FlameTongue(w, h, 0.6f, 0.5f), Color::Rgb(255, 190, 48));
        canvas.FillPolygon(FlameTongue(w, h, 0.34f, 0.3f), Color::Rgb(255, 248, 210));
        return canvas.ToTexture();
    });
}

}  // namespace content
