// The rendering module: each frame it clears the surface, draws the world's drawables by
// sorting order through the main camera, then the overlays (user-interface canvases) by their
// order. Drawing never changes game state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
struct TimeState;

/// Something drawn in world space (sprites, polygons, particles).
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    /// Lower orders are drawn first.
    virtual int SortingOrder() const = 0;
    /// False to skip this frame (inactive object, disabled component).
    virtual bool Visible() const = 0;
    /// Draws through camera onto backend.
    virtual void DrawWorld(const Camera& camera, RenderBackend& backend) = 0;
    /// World depth (z); among equal orders the farther (larger z) is drawn first.
    virtual float SortingDepth() const { return 0; }
};

/// Something drawn over the world in screen space (a canvas).
class OverlayDrawable {
  public:
    virtual ~OverlayDrawable() = default;
    /// Lower orders are drawn first.
    virtual int OverlayOrder() const = 0;
    /// False to skip this frame.
    virtual bool Visible() const = 0;
    /// Draws onto backend in screen pixels.
    virtual void DrawOverlay(RenderBackend& backend) = 0;
};

/// Something stepped in the animation step of each frame (clips, state machines, particles).
class Animatable {
  public:
    virtual ~Animatable() = default;
    /// Advances by this frame's time (each picks game or real seconds as it is set up).
    virtual void Animate(const TimeState& time) = 0;
};

class Renderer : public EngineModule {
  public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    /// The renderer of engine, or null when it has none.
    static Renderer* Of(Engine& engine);

    /// The drawing surface.
    RenderBackend& backend() { return *backend_; }
    /// Adds a world drawable; it must unregister before it goes.
    void Register(WorldDrawable* drawable);
    void Unregister(WorldDrawable* drawable);
    /// Adds an overlay; it must unregister before it goes.
    void Register(OverlayDrawable* overlay);
    void Unregister(OverlayDrawable* overlay);
    /// Cameras register themselves; the first enabled one is the main camera.
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    /// The main camera, or null.
    Camera* mainCamera() const;
    /// Writes the last finished frame as PNG; false when there is none or the write fails.
    bool SaveScreenshot(const std::string& path);

    /// Colour behind everything when no camera clears.
    Color clearColor = Color::Rgb(30, 30, 40);

    void Render(Engine& engine) override;

    /// Adds something to step in the animation step; it must unregister before it goes.
    void Register(Animatable* animatable);
    void Unregister(Animatable* animatable);
    /// False: frames are drawn only when a screenshot asks (headless runs skip the cost).
    bool drawEveryFrame = true;
    /// Draws one frame now: clear, world by sorting order, overlays by order, end of frame.
    void DrawFrame();
    /// Frames drawn so far.
    long framesDrawn() const { return framesDrawn_; }
    /// Textures made in code, shared by name and freed when nothing uses them.
    TextureCache& textures() { return textures_; }

    void Animate(Engine& engine) override;
    void UnloadUnusedAssets(Engine& engine) override;

  private:
    void DrawWorldLayer();
    void DrawOverlayLayer();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<WorldDrawable*> world_;
    std::vector<OverlayDrawable*> overlays_;
    std::vector<Camera*> cameras_;
    std::vector<Animatable*> animated_;
    std::vector<WorldDrawable*> sortedWorld_;
    std::vector<OverlayDrawable*> sortedOverlays_;
    TextureCache textures_;
    long framesDrawn_ = 0;
    bool animating_ = false;
};

}  // namespace engine
