// Turns a collider's outline, given in its object's space, into Box2D fixtures on a body:
// maps the points into the body's frame (offset, rotation and scale included), checks them,
// splits polygons Box2D cannot take whole, and logs one line for a shape it must refuse.
// Internal to the physics module.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class Collider2D;

class FixtureBuilder {
  public:
    /// Builds onto body for collider; toBody maps the collider object's space to the body's.
    FixtureBuilder(b2Body& body, const Collider2D& collider, const Affine2& toBody,
                   std::vector<b2Fixture*>& out);

    /// A circle around center (object space, metres).
    void AddCircle(Vec2 center, float radius);
    /// A box of size around center, turned by degrees.
    void AddBox(Vec2 center, Vec2 size, float degrees = 0);
    /// A closed polygon; concave or many-cornered outlines are split into pieces.
    void AddPolygon(std::span<const Vec2> points);
    /// Two-sided segments through the points.
    void AddEdges(std::span<const Vec2> points);
    /// A smooth one-sided chain: things collide from the left of the walking direction, so
    /// points running left to right make a floor. A loop collides from outside.
    void AddChain(std::span<const Vec2> points, bool loop);

  private:
    void Create(const b2Shape& shape);
    void AddConvex(const std::vector<b2Vec2>& points);
    std::vector<b2Vec2> Map(std::span<const Vec2> points) const;
    void Refuse(const std::string& why) const;

    b2Body& body_;
    const Collider2D& collider_;
    Affine2 toBody_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine
