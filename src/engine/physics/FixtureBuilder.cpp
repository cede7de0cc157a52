/*
 * Shapes arrive as points in the object's space, go through Map into the body's frame, and end in
 * Create, the one place where fixtures are made and recorded. Outlines are welded before they are
 * counted or measured, because the later checks assume distinct neighbours. Polygons are then
 * turned counter-clockwise and passed on whole, or as triangles when concave, to AddConvex, which
 * cuts them down to Box2D's corner limit. A shape that fails its checks is logged through Refuse
 * and adds no fixture.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FloatMath.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "platform/log.h"

namespace engine {

namespace {

// Box2D refuses (asserts on) points closer than its slop and slivers without area.
constexpr float kMinGap = b2_linearSlop;
constexpr float kMinArea = 1e-5f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With o (0,0), a (1,0), b (0,1) it gives 1.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise outlines; callers use the sign to detect winding.
float SignedArea(const std::vector<b2Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

// Drops points that sit on (or within the slop of) the point before them.
void Weld(std::vector<b2Vec2>& p, bool closed) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& v : p)
        if (kept.empty() || b2Distance(kept.back(), v) > kMinGap) kept.push_back(v);
    // A closed outline may repeat its first point at the end. The size check keeps one point when
    // all of them coincide.
    while (closed && kept.size() > 1 && b2Distance(kept.front(), kept.back()) <= kMinGap)
        kept.pop_back();
    p.swap(kept);
}

// For a counter-clockwise outline: every corner turns left (straight corners allowed).
bool IsConvex(const std::vector<b2Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kMinArea) return false;
    return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so an ear that merely
// touches another corner is rejected.
bool InsideTriangle(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, const b2Vec2& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline into triangles.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::vector<b2Vec2>> triangles;
    // Bounds the search: an outline that crosses itself may offer no ear, and the loop would then
    // never end.
    size_t guard = p.size() * p.size();
    size_t i = 0;
    while (p.size() > 3 && guard-- > 0) {
        const size_t n = p.size();
        const b2Vec2& a = p[(i + n - 1) % n];
        const b2Vec2& b = p[i % n];
        const b2Vec2& c = p[(i + 1) % n];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const b2Vec2& q = p[k];
            if (k == (i + n - 1) % n || k == i % n || k == (i + 1) % n) continue;
            if (InsideTriangle(a, b, c, q)) ear = false;
        }
        if (ear) {
            // The corners are copied before the erase, since a, b and c refer into p. After the
            // erase i stays put and names the following corner.
            triangles.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    if (p.size() == 3) triangles.push_back(p);
    return triangles;
}

}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const Collider2D& collider, const Affine2& toBody,
                               std::vector<b2Fixture*>& out)
    : body_(body), collider_(collider), toBody_(toBody), out_(out) {}

std::vector<b2Vec2> FixtureBuilder::Map(std::span<const Vec2> points) const {
    std::vector<b2Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points) {
        // The offset is added before the transform, so it turns and scales with the object.
        const Vec2 q = toBody_.Apply(p + collider_.offset);
        mapped.emplace_back(q.x, q.y);
    }
    return mapped;
}

void FixtureBuilder::Refuse(const std::string& why) const {
    platform::Log::Debug("Physics: collider on \"" + collider_.gameObject()->Path() +
                         "\" skipped: " + why);
}

void FixtureBuilder::Create(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = collider_.friction;
    def.restitution = collider_.bounciness;
    // Triggers sense, they do not weigh.
    def.density = collider_.isTrigger ? 0.0f : std::max(0.0f, collider_.density);
    def.isSensor = collider_.isTrigger;
    // The fixture carries the collider's address, so the collider must outlive it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
    out_.push_back(body_.CreateFixture(&def));
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
    const Vec2 c = toBody_.Apply(center + collider_.offset);
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale 2 by 3
    // becomes 1.5.
    const float scale =
        std::max(engine::Hypot(toBody_.a, toBody_.b), engine::Hypot(toBody_.c, toBody_.d));
    const float r = radius * scale;
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > kMinGap)) {
        Refuse("circle radius " + std::to_string(radius) + " is too small");
        return;
    }
    b2CircleShape circle;
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = r;
    Create(circle);
}

void FixtureBuilder::AddBox(Vec2 center, Vec2 size, float degrees) {
    const Affine2 turn = Affine2::Trs(center, degrees, {1, 1});
    const float hx = 0.5f * size.x, hy = 0.5f * size.y;
    const Vec2 corners[] = {turn.Apply({-hx, -hy}), turn.Apply({hx, -hy}), turn.Apply({hx, hy}),
                            turn.Apply({-hx, hy})};
    AddPolygon(corners);
}

void FixtureBuilder::AddPolygon(std::span<const Vec2> points) {
    std::vector<b2Vec2> p = Map(points);
    Weld(p, true);
    if (p.size() < 3) {
        Refuse("a polygon needs 3 distinct points, got " + std::to_string(p.size()));
        return;
    }
    const float area = SignedArea(p);
    if (std::fabs(area) < kMinArea) {
        Refuse("the polygon has no area");
        return;
    }
    // A mirrored object or clockwise input gives a negative area; the convexity test and ear
    // clipping both need counter-clockwise order.
    if (area < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) {
        AddConvex(p);
        return;
    }
    for (const auto& triangle : Triangulate(p))
        if (std::fabs(SignedArea(triangle)) >= kMinArea) AddConvex(triangle);
}

void FixtureBuilder::AddConvex(const std::vector<b2Vec2>& p) {
    // A convex outline with more corners than Box2D takes becomes a fan of pieces.
    const size_t maxCorners = b2_maxPolygonVertices;
    // Each piece starts at p[0] and shares a diagonal with the one before, hence the step of two
    // less than the limit. With a limit of 8, ten corners give 0 to 7, then 0, 7, 8, 9.
    for (size_t first = 1; first + 1 < p.size(); first += maxCorners - 2) {
        std::vector<b2Vec2> piece{p[0]};
        for (size_t k = first; k < p.size() && piece.size() < maxCorners; ++k)
            piece.push_back(p[k]);
        if (piece.size() < 3 || std::fabs(SignedArea(piece)) < kMinArea) continue;
        b2PolygonShape polygon;
        polygon.Set(piece.data(), static_cast<int32>(piece.size()));
        Create(polygon);
    }
}

void FixtureBuilder::AddEdges(std::span<const Vec2> points) {
    std::vector<b2Vec2> p = Map(points);
    // Welded as open, so a line that returns to its start keeps its last point and the closing
    // segment.
    Weld(p, false);
    if (p.size() < 2) {
        Refuse("an edge needs 2 distinct points");
        return;
    }
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(p[i], p[i + 1]);
        Create(edge);
    }
}

void FixtureBuilder::AddChain(std::span<const Vec2> points, bool loop) {
    std::vector<b2Vec2> p = Map(points);
    Weld(p, loop);
    if (p.size() < (loop ? 3u : 2u)) {
        Refuse("a chain needs " + std::string(loop ? "3" : "2") + " distinct points");
        return;
    }
    b2ChainShape chain;
    if (loop) {
        // Box2D's loops collide from outside when they run counter-clockwise.
        if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
        chain.CreateLoop(p.data(), static_cast<int32>(p.size()));
    } else {
        // Box2D collides from the right of the vertex order; ours is the left. A mirrored
        // object already flipped the sides.
        const bool mirrored = toBody_.a * toBody_.d - toBody_.b * toBody_.c < 0;
        // A floor from (0,0) to (5,0) becomes (5,0) to (0,0), whose right side faces up.
        if (!mirrored) std::reverse(p.begin(), p.end());
        // Ghost points continue the end segments straight on, so the chain's ends act as if the
        // ground went further: p[0] (0,0) and p[1] (1,0) give (-1,0). The size check above
        // guarantees the two points this needs.
        const b2Vec2 prev = p[0] + (p[0] - p[1]);
        const b2Vec2 next = p.back() + (p.back() - p[p.size() - 2]);
        chain.CreateChain(p.data(), static_cast<int32>(p.size()), prev, next);
    }
    Create(chain);
}

}  // namespace engine
