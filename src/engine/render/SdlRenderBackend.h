// The SDL2 renderer back end: triangles through SDL_RenderGeometry on the window's
// accelerated renderer, textures as SDL textures with linear filtering. ForSurface puts it on
// SDL's own software renderer over an in-memory surface (tests compare the two paths).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlRenderBackend : public RenderBackend {
  public:
    /// An accelerated renderer on window (taken over on success), or null when there is none.
    static std::unique_ptr<SdlRenderBackend> Create(std::unique_ptr<Window>& window);
    /// SDL's software renderer drawing into a width*height surface in memory.
    static std::unique_ptr<SdlRenderBackend> ForSurface(int width, int height);
    /// Takes over an SDL renderer and the window or surface it draws on (use the makers).
    SdlRenderBackend(SDL_Renderer* renderer, std::unique_ptr<Window> window, SDL_Surface* surface);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    /// True: each finished frame is read back before it is shown, so screenshots work.
    bool keepLastFrame = false;

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<PixelRect> clip) override;
    TextureHandle CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) override;

    /// The window shown, or null for a surface.
    Window* window() const override { return window_.get(); }

  private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        bool opaque = true;
    };
    bool ReadBack(std::vector<uint32_t>& rgba, int& width, int& height);

    SDL_Renderer* renderer_;
    std::unique_ptr<Window> window_;
    SDL_Surface* surface_;
    std::unordered_map<TextureHandle, TextureEntry> textures_;
    TextureHandle nextTexture_ = 1;
    std::vector<uint8_t> scratch_;
    std::vector<uint32_t> lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool hasFrame_ = false;
};

}  // namespace engine
