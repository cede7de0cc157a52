// The software back end: our own rasterizer drawing into a pixel buffer in memory, shown in a
// window when it has one (through the window's surface) and read back for screenshots. It
// serves headless runs, machines without an accelerated renderer and the frame benchmark.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

namespace engine {

class SoftwareRenderBackend : public RenderBackend {
  public:
    /// A surface of width*height pixels, shown in window when one is given (it then follows
    /// the window's size).
    SoftwareRenderBackend(int width, int height, std::unique_ptr<Window> window = nullptr);
    ~SoftwareRenderBackend() override;

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<PixelRect> clip) override { raster_.SetClip(clip); }
    TextureHandle CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureHandle texture) override { textures_.erase(texture); }
    void EndFrame() override;
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) override;

    /// The window shown, or null.
    bool ResizeSurface(int width, int height) override;
    Window* window() const override { return window_.get(); }
    /// Draw calls in the current frame.
    int drawCalls() const { return drawCalls_; }

  private:
    void Present();

    Rasterizer raster_;
    std::unordered_map<TextureHandle, RasterTexture> textures_;
    TextureHandle nextTexture_ = 1;
    std::unique_ptr<Window> window_;
    bool hasFrame_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine
