// The software rasterizer behind SoftwareRenderBackend: fills triangles into a 32-bit ARGB
// pixel buffer with exact fixed-point edges (1/16 pixel, top-left rule, so triangles that
// share an edge neither overlap nor leave a gap), colours and texture coordinates
// interpolated across the triangle, nearest texel sampling, straight-alpha blending and a
// clip rectangle. A row walks two edges with integers only and fills its span in one go:
// opaque spans are plain stores, blended ones go four pixels at a time (PixelBlend.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

/// A texture as the rasterizer reads it.
struct RasterTexture {
    std::vector<uint32_t> argb;  ///< premultiplied alpha, rows top to bottom
    int width = 0;
    int height = 0;
    bool opaque = true;  ///< no pixel with alpha below 255
};

class Rasterizer {
  public:
    /// Sets the buffer size in pixels (contents undefined afterwards).
    void Resize(int width, int height);
    /// Buffer width in pixels.
    int width() const { return width_; }
    /// Buffer height in pixels.
    int height() const { return height_; }
    /// The pixels, 0xAARRGGBB, rows top to bottom.
    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    /// Fills the whole buffer (clip ignored) with an opaque colour.
    void Clear(Color color);
    /// Limits drawing to a rectangle (none: the whole buffer).
    void SetClip(std::optional<PixelRect> clip);
    /// Draws indexed triangles (texture may be null), vertex positions in pixels.
    void DrawTriangles(const RasterTexture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);

  private:
    struct Setup;
    struct EdgeWalk;
    /// How colour varies over a triangle: not at all, only from row to row, or everywhere.
    enum class Shading { kFlat, kRows, kSmooth };
    void DrawTriangle(const RasterTexture* texture, const Vertex& a, const Vertex& b,
                      const Vertex& c);
    template <bool kTextured, Shading kShading, bool kModulate, bool kBlend>
    void Fill(const Setup& s);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> spanTexels_;  // one row of texels gathered for a span
    PixelRect clip_;
};

}  // namespace engine
