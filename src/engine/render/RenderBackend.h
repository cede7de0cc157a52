// The drawing surface the renderer and the user interface draw on: textured or coloured
// triangles in screen pixels (origin top left, y down), textures made from RGBA pixels, and
// read-back of the finished frame for screenshots. Back ends: SDL2 and a null one for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One corner of a triangle on screen.
struct Vertex {
    Vec2 position;  ///< screen pixels, origin top left, y down
    Color color;    ///< multiplied with the texture (or the fill when untextured)
    Vec2 uv;        ///< texture coordinates 0..1
};

/// A texture owned by a back end; 0 means none.
using TextureHandle = int;

/// A screen rectangle in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class Window;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Shapes draw smooth edges (a one-pixel fading fringe) on this back end.
    bool smoothEdges = true;
    /// Size of the drawing surface in pixels.
    virtual Vec2 OutputSize() const = 0;
    /// Starts a frame cleared to colour.
    virtual void BeginFrame(Color clear) = 0;
    /// Draws indexed triangles, textured when texture is not 0.
    virtual void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    /// Limits drawing to a rectangle (none: the whole surface).
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    /// Makes a texture from width*height RGBA pixels (0xRRGGBBAA, rows top to bottom).
    virtual TextureHandle CreateTexture(int width, int height, std::span<const uint32_t> rgba) = 0;
    /// Frees a texture; nothing for 0 or an unknown handle.
    virtual void DestroyTexture(TextureHandle texture) = 0;
    /// Ends the frame (shows it in a window).
    virtual void EndFrame() = 0;
    /// The last finished frame as RGBA pixels; false when the back end keeps no pixels.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) = 0;
    /// The window the frames are shown in, or null (off-screen surfaces, tests).
    virtual Window* window() const { return nullptr; }
    /// Gives an off-screen surface a new size in pixels (a simulated window resize); a
    /// surface shown in a window follows the window instead. False when it cannot.
    virtual bool ResizeSurface(int /*width*/, int /*height*/) { return false; }

    /// A token that expires when this back end goes (textures free their handles through it).
    std::weak_ptr<void> LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace engine
