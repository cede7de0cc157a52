// A back end that draws nothing: a fixed surface size, and a record of the draw calls of the
// current frame so tests can check what was drawn and in which order.
#pragma once

#include <map>

#include "engine/render/RenderBackend.h"

namespace engine {

/// One recorded DrawGeometry call.
struct DrawCall {
    TextureHandle texture = 0;  ///< 0 when untextured
    int vertexCount = 0;
    int indexCount = 0;
    Color firstColor;    ///< colour of the first vertex (tests tell drawables apart by it)
    Vec2 firstPosition;  ///< screen position of the first vertex, pixels
};

class NullRenderBackend : public RenderBackend {
  public:
    /// A surface of width*height pixels.
    explicit NullRenderBackend(int width = 1280, int height = 720);

    Vec2 OutputSize() const override { return size_; }
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<PixelRect> clip) override { clip_ = clip; }
    TextureHandle CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    void EndFrame() override { ++frames_; }
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) override;

    /// Changes the surface size (a resized window).
    void Resize(int width, int height) { size_ = Vec2(width, height); }
    bool ResizeSurface(int width, int height) override {
        if (width < 1 || height < 1) return false;
        Resize(width, height);
        return true;
    }
    /// The calls of the frame being drawn (or last drawn).
    const std::vector<DrawCall>& calls() const { return calls_; }
    /// Draw calls since the back end was made.
    long totalDrawCalls() const { return totalCalls_; }
    /// Frames ended so far.
    long frames() const { return frames_; }
    /// The colour the current frame was cleared to.
    Color clearColor() const { return clear_; }
    /// Textures currently alive.
    size_t liveTextures() const { return textures_.size(); }
    /// The clip rectangle in force.
    std::optional<PixelRect> clip() const { return clip_; }

  private:
    Vec2 size_;
    Color clear_;
    std::vector<DrawCall> calls_;
    long totalCalls_ = 0;
    long frames_ = 0;
    std::map<TextureHandle, Vec2> textures_;
    TextureHandle nextTexture_ = 1;
    std::optional<PixelRect> clip_;
};

}  // namespace engine
