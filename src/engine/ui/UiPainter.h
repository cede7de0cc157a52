// Collects the quads of one canvas into batches of triangles per texture and clip rectangle and
// hands them to the render back end. Corners come in canvas world space (screen pixels, y up)
// and leave in screen pixels (y down).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class UiPainter {
  public:
    /// Draws onto backend whose surface is screenHeight pixels high.
    UiPainter(RenderBackend& backend, float screenHeight);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Limits the following quads to clip (screen pixels), or to nothing.
    void SetClip(const std::optional<PixelRect>& clip);
    /// A quad with corners lower left, upper left, upper right, lower right (world, y up) and
    /// their texture coordinates; texture 0 fills with the colour.
    void Quad(TextureHandle texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& uvs, Color color);
    /// Sends what is collected to the back end.
    void Flush();
    /// The back end drawn on.
    RenderBackend& backend() { return backend_; }

  private:
    RenderBackend& backend_;
    float screenHeight_;
    TextureHandle texture_ = 0;
    std::optional<PixelRect> clip_;
    bool clipSent_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
