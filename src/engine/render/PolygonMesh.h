// The triangles of a filled polygon: ear clipping for convex and simple concave outlines
// (either winding), colours per corner, and texture coordinates for a texture repeated over
// a world-space grid. Because back ends only take texture coordinates inside 0..1, a textured
// polygon is cut into pieces that each lie in one repeat of the texture: upright strips cut
// at the texture's rows, whole repeats drawn as one square.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A corner of the built mesh, in the polygon's own space.
struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class PolygonMesh {
  public:
    /// Index triples covering a simple polygon; empty when it has no area.
    static std::vector<int> Triangulate(std::span<const Vec2> points);

    /// Builds the mesh of points with a colour per point (none: white); with tile set, a
    /// texture repeats every tile units starting at the origin.
    void Build(std::span<const Vec2> points, std::span<const Color> colors,
               std::optional<Vec2> tile);

    /// The mesh's corners.
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    /// Index triples into vertices().
    const std::vector<int>& indices() const { return indices_; }
    /// Lower-left corner of the polygon's bounds.
    Vec2 boundsMin() const { return min_; }
    /// Upper-right corner of the polygon's bounds.
    Vec2 boundsMax() const { return max_; }

  private:
    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    void BuildTiled(std::span<const Vec2> points, std::span<const Color> colors, Vec2 tile);
    void AddCellPiece(std::vector<MeshVertex>& cell, int column, int row, Vec2 tile);

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    Vec2 min_;
    Vec2 max_;
};

}  // namespace engine
