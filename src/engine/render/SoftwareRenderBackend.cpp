/*
 * Collects a frame in raster_, an ARGB pixel buffer kept from one frame to the next. BeginFrame
 * sizes and clears it, the draw calls fill it, and EndFrame marks it readable and, with a real
 * window, copies it there. Textures are converted to premultiplied ARGB once, on creation, and
 * looked up by handle for each draw. A dummy window gives the constructor its size and is then
 * treated as no window.
 */
#include "engine/render/SoftwareRenderBackend.h"

#include <SDL.h>

namespace engine {

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height, std::unique_ptr<Window> window)
    : window_(std::move(window)) {
    if (window_) {
        const Vec2 size = window_->PixelSize();
        if (size.x > 0 && size.y > 0) {
            width = static_cast<int>(size.x);
            height = static_cast<int>(size.y);
        }
    }
    raster_.Resize(std::max(width, 1), std::max(height, 1));
}

SoftwareRenderBackend::~SoftwareRenderBackend() = default;

Vec2 SoftwareRenderBackend::OutputSize() const {
    return Vec2(raster_.width(), raster_.height());
}

// Refused with a real window, because BeginFrame would set the size back to the window's. After a
// resize ReadPixels fails until the next EndFrame, as the buffer holds no finished frame.
bool SoftwareRenderBackend::ResizeSurface(int width, int height) {
    if ((window_ && !window_->dummy()) || width < 1 || height < 1) return false;
    raster_.Resize(width, height);
    hasFrame_ = false;
    return true;
}

void SoftwareRenderBackend::BeginFrame(Color clear) {
    if (window_ && !window_->dummy()) {
        const Vec2 size = window_->PixelSize();
        // A window that reports no area keeps the old buffer instead of resizing it to zero.
        if (size.x >= 1 && size.y >= 1 && (size.x != raster_.width() || size.y != raster_.height()))
            raster_.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    raster_.SetClip(std::nullopt);
    raster_.Clear(clear);
    drawCalls_ = 0;
}

void SoftwareRenderBackend::DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                                         std::span<const int> indices) {
    const RasterTexture* tex = nullptr;
    if (texture != 0) {
        auto it = textures_.find(texture);
        // Handle 0 draws untextured, but an unknown or destroyed handle draws nothing and is not
        // counted.
        if (it == textures_.end()) return;
        tex = &it->second;
    }
    raster_.DrawTriangles(tex, vertices, indices);
    ++drawCalls_;
}

TextureHandle SoftwareRenderBackend::CreateTexture(int width, int height,
                                                   std::span<const uint32_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) return 0;
    RasterTexture tex;
    tex.width = width;
    tex.height = height;
    tex.argb.resize(static_cast<size_t>(width) * height);
    // Premultiplied, so blending a texel costs one multiply per channel pair.
    for (size_t i = 0; i < tex.argb.size(); ++i) {
        const uint32_t p = rgba[i];
        const uint32_t a = p & 0xFFu;
        // Adding 127 rounds to the nearest value. For p = 0xFF000080, a is 128 and red becomes
        // (255 * 128 + 127) / 255 = 128, so the texel is stored as 0x80800000.
        const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
        tex.argb[i] = (a << 24) | (premultiply(p >> 24) << 16) |
                      (premultiply((p >> 16) & 0xFFu) << 8) | premultiply((p >> 8) & 0xFFu);
        if (a != 0xFFu) tex.opaque = false;
    }
    const TextureHandle handle = nextTexture_++;
    textures_.emplace(handle, std::move(tex));
    return handle;
}

void SoftwareRenderBackend::EndFrame() {
    hasFrame_ = true;
    if (window_ && !window_->dummy()) Present();
}

void SoftwareRenderBackend::Present() {
    SDL_Surface* target = SDL_GetWindowSurface(window_->sdl());
    if (!target) return;
    // Wraps the raster's own memory without copying it, so freeing this surface leaves the pixels
    // in place.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(raster_.pixels(), raster_.width(), raster_.height(), 32,
                                           raster_.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) return;
    // A surface with alpha blends by default, which would mix in the window's old contents
    // wherever alpha is below 255.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, nullptr, target, nullptr);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(window_->sdl());
}

bool SoftwareRenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
    if (!hasFrame_) return false;
    width = raster_.width();
    height = raster_.height();
    rgba.resize(static_cast<size_t>(width) * height);
    const uint32_t* argb = raster_.pixels();
    // Rotates alpha from the top byte to the lowest: 0xFF102030 becomes 0x102030FF.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (argb[i] << 8) | (argb[i] >> 24);
    return true;
}

}  // namespace engine
