/*
 * Keeps the pixels in memory and uploads them on demand to one back end at a time, so moving to
 * another back end frees the old copy and uploads again.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(rgba)) {
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    opaque_ = std::all_of(pixels_.begin(), pixels_.end(),
                          [](uint32_t p) { return (p & 0xFFu) == 0xFFu; });
}

Texture::~Texture() {
    Release();
}

TextureHandle Texture::HandleFor(RenderBackend& backend) {
    // The life token is checked too, since a new back end could reuse a dead one's address. A
    // failed upload leaves handle 0 and is retried on the next call.
    if (backend_ == &backend && !backendLife_.expired() && handle_ != 0) return handle_;
    Release();
    backend_ = &backend;
    backendLife_ = backend.LifeToken();
    handle_ = backend.CreateTexture(width_, height_, pixels_);
    return handle_;
}

void Texture::Release() {
    if (backend_ && handle_ != 0 && !backendLife_.expired()) backend_->DestroyTexture(handle_);
    backend_ = nullptr;
    handle_ = 0;
}

}  // namespace engine
