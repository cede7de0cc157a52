/*
 * Implements the drawing surface on an SDL_Renderer that targets either a window or an off-screen
 * surface; whether window_ is set selects the path for finishing and reading frames. Textures live
 * in a map from handle to SDL texture plus an opaque flag, which DrawGeometry combines with the
 * vertex alphas to choose the blend mode. A windowed frame can be read later only if EndFrame
 * copied it, while an off-screen one is read from its surface on demand.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace engine {

namespace {

// Rounds to nearest, so 0.5 gives 127.5 and then 128, and 0.999 gives 255.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Vertex ToSdl(const Vertex& v) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    // SDL refuses texture coordinates outside 0..1.
    out.tex_coord = {Clamp01(v.uv.x), Clamp01(v.uv.y)};
    return out;
}

}  // namespace

// The window is moved from only on success; after a null result the caller still holds it and can
// try another back end.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(std::unique_ptr<Window>& window) {
    if (!window) return nullptr;
    // SDL reads this hint when a texture is created, so it has to be set before the first one; "1"
    // selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window->sdl(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        platform::Log::Debug(std::string("Renderer: no accelerated renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        platform::Log::Debug(std::string("Renderer: SDL ") + info.name);
    return std::make_unique<SdlRenderBackend>(renderer, std::move(window), nullptr);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForSurface(int width, int height) {
    // Sizes below 1 are raised to 1, so a surface of 0 by 0 becomes a single pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, nullptr, surface);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::unique_ptr<Window> window,
                                   SDL_Surface* surface)
    : renderer_(renderer), window_(std::move(window)), surface_(surface) {}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go first because destroying the renderer also frees its textures and would leave
    // these pointers dangling. The surface goes after the renderer drawing into it, and the
    // window_ member is released only once this body has finished.
    for (auto& [handle, entry] : textures_) SDL_DestroyTexture(entry.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Vec2(w, h);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Alpha is fixed at 255, so the alpha of the clear colour has no effect.
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    bool opaque = true;
    if (texture != 0) {
        auto it = textures_.find(texture);
        // An unknown handle draws nothing instead of falling back to untextured triangles.
        if (it == textures_.end()) return;
        sdlTexture = it->second.texture;
        opaque = it->second.opaque;
    }
    scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        out[i] = ToSdl(vertices[i]);
        // Tests the rounded byte: a vertex alpha of 0.999 still counts as opaque, while 0.99
        // becomes 252 and switches the whole call to blending.
        opaque = opaque && out[i].color.a == 255;
    }
    // Opaque geometry skips blending, which SDL's software path does per pixel.
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (sdlTexture) {
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, sdlTexture, out, static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderBackend::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

TextureHandle SdlRenderBackend::CreateTexture(int width, int height,
                                              std::span<const uint32_t> rgba) {
    // The cast makes the multiplication run in size_t, since the product of two large ints could
    // overflow int. Surplus pixels are accepted and ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        platform::Log::Debug(std::string("Renderer: cannot make a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    // Alpha is the low byte: 0xFF8000FF counts as opaque, 0xFF800080 does not. One translucent
    // pixel makes the whole texture blend.
    const bool opaque =
        std::all_of(rgba.begin(), rgba.begin() + static_cast<ptrdiff_t>(width) * height,
                    [](uint32_t p) { return (p & 0xFFu) == 0xFFu; });
    // Handles count upwards and are not reused after DestroyTexture, so a stale handle finds
    // nothing instead of a newer texture.
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = {texture, opaque};
    return handle;
}

void SdlRenderBackend::DestroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderBackend::EndFrame() {
    // The copy must come before SDL_RenderPresent, after which the back buffer's contents are
    // undefined. A failed copy clears hasFrame_, so ReadPixels then returns false.
    if (keepLastFrame && window_) hasFrame_ = ReadBack(lastFrame_, lastWidth_, lastHeight_);
    if (!window_) {
        SDL_RenderFlush(renderer_);
        hasFrame_ = true;
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
    if (!hasFrame_) return false;
    if (!window_) return ReadBack(rgba, width, height);
    rgba = lastFrame_;
    width = lastWidth_;
    height = lastHeight_;
    return true;
}

// Sets the size and resizes rgba before reading, so these outputs change even when the read fails.
// An 800 by 600 target needs 480000 pixels at a pitch of 3200 bytes.
bool SdlRenderBackend::ReadBack(std::vector<uint32_t>& rgba, int& width, int& height) {
    const Vec2 size = OutputSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    rgba.resize(static_cast<size_t>(width) * height);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, rgba.data(),
                                width * 4) == 0;
}

}  // namespace engine
