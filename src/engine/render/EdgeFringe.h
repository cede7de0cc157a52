// Smooth edges for filled shapes: a band one pixel wide along the outside of an edge, from
// the shape's colour to fully transparent, so the staircase of a rasterized edge blends into
// what lies behind it. Built in screen space, where a pixel is a pixel whatever the zoom.
#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

/// Appends the fringe of the edge through points (screen pixels) to vertices and indices:
/// closed joins the last point to the first; outwardSign picks the side (+1: the right-hand
/// side walking the points in screen space, y down; -1: the left). colors holds one colour
/// per point (the colour the shape has there).
void AppendEdgeFringe(std::span<const Vec2> points, std::span<const Color> colors, bool closed,
                      float outwardSign, std::vector<Vertex>& vertices, std::vector<int>& indices);

/// The side of a closed outline's outside, for AppendEdgeFringe.
float OutsideOf(std::span<const Vec2> points);

}  // namespace engine
