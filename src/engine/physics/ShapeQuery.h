// Shape queries against the Box2D world: circle casts and point tests, with the tag and
// trigger filter of QueryFilter2D. Candidates come from the broad phase per child shape, so
// a long terrain chain costs only the edges near the query. Internal to the physics module.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class ShapeQuery {
  public:
    /// Queries over world, which outlives this.
    explicit ShapeQuery(const b2World& world) : world_(world) {}

    /// The closest hit of a circle swept from origin along direction over distance metres.
    std::optional<CastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                        const QueryFilter2D& filter);
    /// Whether that sweep hits anything at all: it stops at the first collider it meets.
    bool CircleCastHits(Vec2 origin, float radius, Vec2 direction, float distance,
                        const QueryFilter2D& filter);
    /// The same for several sweeps at once (the wheels of a car), with one broad-phase query
    /// around them all: hits[i] for origins[i].
    void CircleCastsHit(std::span<const Vec2> origins, float radius, Vec2 direction, float distance,
                        const QueryFilter2D& filter, std::span<bool> hits);
    /// The first collider containing point, or null.
    Collider2D* OverlapPoint(Vec2 point, const QueryFilter2D& filter);

    /// Broad-phase callback: collects one candidate per proxy.
    bool QueryCallback(int32 proxyId);

  private:
    struct Candidate {
        b2Fixture* fixture;
        int32 child;
        b2AABB fat;  // the broad phase's box of it
    };
    struct SweepPath {
        b2Vec2 start;
        b2Vec2 dir;
        float travel = 0;
        float radius = 0;
        b2AABB box;
    };
    static SweepPath PathOf(Vec2 origin, float radius, Vec2 direction, float distance);
    void Gather(const b2AABB& box);
    // Over the gathered candidates; with onlyInBox, only those whose box meets the path's.
    std::optional<CastHit2D> Sweep(const SweepPath& path, const QueryFilter2D& filter,
                                   bool firstHitEnds, bool onlyInBox);
    static bool Accepts(b2Fixture& fixture, const QueryFilter2D& filter);

    const b2World& world_;
    std::vector<Candidate> candidates_;
    std::vector<SweepPath> paths_;
};

}  // namespace engine
