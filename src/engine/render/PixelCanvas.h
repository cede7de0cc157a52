// A small painting surface for making textures in code: shapes given by signed distance
// (negative inside, in pixels) are filled with smooth, anti-aliased edges and composited
// over what is there, in a solid colour or a colour chosen per pixel. Pixel (0, 0) is the
// upper left; coordinates are pixels, a pixel's centre at +0.5.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class PixelCanvas {
  public:
    /// Signed distance from a point to a shape's edge, pixels (negative inside).
    using Shape = std::function<float(Vec2)>;
    /// The colour to paint at a point.
    using Paint = std::function<Color(Vec2)>;

    /// A width*height canvas filled with fill (transparent by default).
    PixelCanvas(int width, int height, Color fill = {0, 0, 0, 0});

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// The colour of one pixel (straight alpha).
    Color At(int x, int y) const { return pixels_[Index(x, y)]; }
    /// Sets one pixel.
    void Set(int x, int y, Color color) { pixels_[Index(x, y)] = color; }

    /// Composites a colour over one pixel with a coverage of 0..1.
    void Blend(int x, int y, Color color, float coverage = 1);
    /// Fills a shape within the box [min, max] (pixels) with paint.
    void FillShape(const Shape& shape, Vec2 min, Vec2 max, const Paint& paint);
    /// Fills a shape within the box [min, max] (pixels) with one colour.
    void FillShape(const Shape& shape, Vec2 min, Vec2 max, Color color);
    /// Multiplies the colour of every pixel by paint (alpha kept): shading over what is there.
    void Tint(const Paint& paint);

    /// Fills a circle, centre and radius in pixels.
    void FillCircle(Vec2 centre, float radius, Color color);
    /// Fills an ellipse, centre and radii in pixels.
    void FillEllipse(Vec2 centre, Vec2 radii, Color color);
    /// Fills a rectangle with rounded corners, corners and radius in pixels.
    void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color);
    /// Fills a ring between two radii, pixels.
    void FillRing(Vec2 centre, float inner, float outer, Color color);
    /// Draws a line with round ends, width in pixels.
    void StrokeLine(Vec2 a, Vec2 b, float width, Color color);
    /// Fills a simple polygon (points in pixels, either winding).
    void FillPolygon(std::span<const Vec2> points, Color color);

    /// The pixels as 0xRRGGBBAA.
    std::vector<uint32_t> ToRgba() const;
    /// A texture of the pixels.
    std::shared_ptr<Texture> ToTexture() const;

    /// Distance to a circle's edge.
    static float CircleDistance(Vec2 p, Vec2 centre, float radius);
    /// Distance to a rounded rectangle's edge.
    static float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius);
    /// Distance to a segment's centre line minus half the width (a capsule).
    static float CapsuleDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
    /// Distance to a simple polygon's edge, negative inside.
    static float PolygonDistance(Vec2 p, std::span<const Vec2> points);

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace engine
