// Shape queries against the Box2D world: circle casts and point tests, with the tag and
// trigger filter of QueryFilter2D. Candidates come from the broad phase per child shape, so
// a long terrain chain costs only the edges near the query. Internal to the physics module.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <optional>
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
    /// The first collider containing point, or null.
    Collider2D* OverlapPoint(Vec2 point, const QueryFilter2D& filter);

    /// Broad-phase callback: collects one candidate per proxy.
    bool QueryCallback(int32 proxyId);

  private:
    struct Candidate {
        b2Fixture* fixture;
        int32 child;
    };
    void Gather(const b2AABB& box);
    std::optional<CastHit2D> Sweep(Vec2 origin, float radius, Vec2 direction, float distance,
                                   const QueryFilter2D& filter, bool firstHitEnds);
    static bool Accepts(b2Fixture& fixture, const QueryFilter2D& filter);

    const b2World& world_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
