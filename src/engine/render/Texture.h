// A picture made of RGBA pixels (drawn in code), uploaded to a back end the first time it is
// drawn there and freed with its last user. Shared through std::shared_ptr by sprites,
// polygons, strips and particles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Texture {
  public:
    /// A texture of width*height pixels (0xRRGGBBAA, rows top to bottom).
    Texture(int width, int height, std::vector<uint32_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// The pixels, 0xRRGGBBAA, rows top to bottom.
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    /// True when every pixel is fully opaque (drawing can skip blending).
    bool opaque() const { return opaque_; }
    /// The back end's handle for this texture, uploading it on first use with that back end.
    TextureHandle HandleFor(RenderBackend& backend);

  private:
    void Release();

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    bool opaque_ = true;
    RenderBackend* backend_ = nullptr;
    std::weak_ptr<void> backendLife_;
    TextureHandle handle_ = 0;
};

}  // namespace engine
