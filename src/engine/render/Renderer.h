// The rendering module: each frame it clears the surface, draws the world's drawables by
// sorting order through the main camera, then the overlays (user-interface canvases) by their
// order. Drawing never changes game state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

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

private:
    std::unique_ptr<RenderBackend> backend_;
    std::vector<WorldDrawable*> world_;
    std::vector<OverlayDrawable*> overlays_;
    std::vector<Camera*> cameras_;
};

}  // namespace engine
