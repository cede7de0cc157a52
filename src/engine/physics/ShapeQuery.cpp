/*
 * Answers circle casts and point tests in two stages: a broad-phase query collects the proxies
 * whose enlarged boxes meet a search box, then exact tests run on those that pass the filter. The
 * casts turn their arguments into a SweepPath, give its box to Gather and leave the exact test to
 * Sweep, while OverlapPoint tests its candidates itself. candidates_ is scratch space that Gather
 * overwrites, so Gather must run before Sweep, and the fixture pointers in it hold only until the
 * world changes.
 */
#include "engine/physics/ShapeQuery.h"

#include <algorithm>

#include "engine/physics/Box2dConvert.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace

bool ShapeQuery::QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(
        world_.GetContactManager().m_broadPhase.GetUserData(proxyId));
    // A proxy stands for one child shape, so the child index is kept beside the fixture. The fat
    // box is copied so that CircleCastsHit can pick each sweep's own candidates out of a shared
    // list.
    candidates_.push_back({proxy->fixture, proxy->childIndex,
                           world_.GetContactManager().m_broadPhase.GetFatAABB(proxyId)});
    // True keeps the broad-phase query going; false would end it at this candidate.
    return true;
}

void ShapeQuery::Gather(const b2AABB& box) {
    candidates_.clear();
    world_.GetContactManager().m_broadPhase.Query(this, box);
}

// A fixture without a collider is refused, so code that handles an accepted fixture can use
// ColliderOf without a null test. An empty filter tag lets any tag through.
bool ShapeQuery::Accepts(b2Fixture& fixture, const QueryFilter2D& filter) {
    const Collider2D* collider = ColliderOf(fixture);
    if (!collider) return false;
    if (fixture.IsSensor() && !filter.includeTriggers) return false;
    return filter.tag.empty() || collider->tag() == filter.tag;
}

std::optional<CastHit2D> ShapeQuery::CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                float distance, const QueryFilter2D& filter) {
    const SweepPath path = PathOf(origin, radius, direction, distance);
    Gather(path.box);
    std::optional<CastHit2D> best = Sweep(path, filter, false, false);
    // Filled in once for the final hit, not for each closer one found on the way.
    if (best) best->tag = best->collider->tag();
    return best;
}

bool ShapeQuery::CircleCastHits(Vec2 origin, float radius, Vec2 direction, float distance,
                                const QueryFilter2D& filter) {
    const SweepPath path = PathOf(origin, radius, direction, distance);
    Gather(path.box);
    return Sweep(path, filter, true, false).has_value();
}

void ShapeQuery::CircleCastsHit(std::span<const Vec2> origins, float radius, Vec2 direction,
                                float distance, const QueryFilter2D& filter, std::span<bool> hits) {
    // paths.front() below needs at least one path.
    if (origins.empty()) return;
    std::vector<SweepPath>& paths = paths_;
    paths.clear();
    for (Vec2 origin : origins) paths.push_back(PathOf(origin, radius, direction, distance));
    b2AABB around = paths.front().box;
    for (size_t i = 1; i < paths.size(); ++i) around.Combine(paths[i].box);
    // Each sweep sees exactly the candidates its own query would give: those whose broad-phase
    // box meets its path's box.
    Gather(around);
    for (size_t i = 0; i < paths.size() && i < hits.size(); ++i)
        hits[i] = Sweep(paths[i], filter, true, true).has_value();
}

// Origin (0, 0), radius 0.5, direction (3, 4) and distance 10 give dir (0.6, 0.8), an end at (6,
// 8) and a box from (-0.5, -0.5) to (6.5, 8.5). A direction too short to normalize, or a negative
// distance, gives travel 0, which leaves only the test at the start.
ShapeQuery::SweepPath ShapeQuery::PathOf(Vec2 origin, float radius, Vec2 direction,
                                         float distance) {
    SweepPath path;
    const float length = direction.Length();
    path.dir = length > 1e-6f ? b2Vec2(direction.x / length, direction.y / length) : b2Vec2_zero;
    path.travel = length > 1e-6f ? std::max(0.0f, distance) : 0.0f;
    path.radius = std::max(radius, b2_linearSlop);
    path.start = b2Vec2(origin.x, origin.y);
    const b2Vec2 end = path.start + path.travel * path.dir;
    path.box.lowerBound = b2Min(path.start, end) - b2Vec2(path.radius, path.radius);
    path.box.upperBound = b2Max(path.start, end) + b2Vec2(path.radius, path.radius);
    return path;
}

// With firstHitEnds the result tells only that something was hit; it need not be the closest hit.
std::optional<CastHit2D> ShapeQuery::Sweep(const SweepPath& path, const QueryFilter2D& filter,
                                           bool firstHitEnds, bool onlyInBox) {
    const b2Vec2 start = path.start;
    const b2Vec2 dir = path.dir;
    const float travel = path.travel;

    b2CircleShape circle;
    circle.m_radius = path.radius;
    b2DistanceProxy circleProxy;
    circleProxy.Set(&circle, 0);
    const b2Transform at(start, b2Rot(0));

    std::optional<CastHit2D> best;
    auto offer = [&](b2Fixture* fixture, float along, b2Vec2 point, b2Vec2 normal) {
        // At equal distances the earlier candidate stays.
        if (best && best->distance <= along) return;
        best = CastHit2D{ColliderOf(*fixture), ToVec(point), ToVec(normal), along, {}};
    };
    for (const Candidate& c : candidates_) {
        if (onlyInBox && !b2TestOverlap(c.fat, path.box)) continue;
        if (!Accepts(*c.fixture, filter)) continue;
        b2DistanceProxy shape;
        shape.Set(c.fixture->GetShape(), c.child);
        const b2Transform& xf = c.fixture->GetBody()->GetTransform();

        // A collider the circle already touches is hit where it starts.
        auto touches = [&]() {
            b2DistanceInput input;
            input.proxyA = shape;
            input.proxyB = circleProxy;
            input.transformA = xf;
            input.transformB = at;
            input.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance > 0) return false;
            b2Vec2 normal = start - output.pointA;
            // When the circle's centre lies on the contact point there is no direction between
            // them, so the normal faces back along the sweep, or up when there is no travel.
            if (normal.Normalize() < b2_epsilon) normal = travel > 0 ? -dir : b2Vec2(0, 1);
            offer(c.fixture, 0, output.pointA, normal);
            return true;
        };
        auto sweepsInto = [&]() {
            if (travel <= 0) return false;
            b2ShapeCastInput cast;
            cast.proxyA = shape;
            cast.proxyB = circleProxy;
            cast.transformA = xf;
            cast.transformB = at;
            cast.translationB = travel * dir;
            b2ShapeCastOutput hit;
            // b2ShapeCast reports no hit for shapes that overlap from the start, which is why
            // touches() is needed beside it.
            if (!b2ShapeCast(&hit, &cast)) return false;
            // lambda is the fraction of the translation covered: 0.25 of a travel of 8 is a
            // distance of 2.
            offer(c.fixture, hit.lambda * travel, hit.point, hit.normal);
            return true;
        };
        if (firstHitEnds) {
            // Only whether anything is hit counts: the sweep, which mostly hits, goes first.
            if (sweepsInto() || touches()) break;
            continue;
        }
        // A touch is offered at distance 0, which no sweep could beat, so the sweep is skipped.
        if (!touches()) sweepsInto();
    }
    return best;
}

Collider2D* ShapeQuery::OverlapPoint(Vec2 point, const QueryFilter2D& filter) {
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    Gather(box);
    // The box only narrows the search; TestPoint decides. Edge and chain shapes have no inside, so
    // they never contain a point.
    for (const Candidate& c : candidates_)
        if (Accepts(*c.fixture, filter) && c.fixture->TestPoint(p)) return ColliderOf(*c.fixture);
    return nullptr;
}

}  // namespace engine
