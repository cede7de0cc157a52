/*
 * Keeps lists of raw pointers to objects that other code owns, and walks them for animation, world
 * drawing and overlay drawing. DrawFrame brackets the work with the back end's BeginFrame and
 * EndFrame; in between, each layer copies its visible entries into a scratch list and sorts that,
 * so the registered lists keep registration order. That order decides ties and picks the main
 * camera. SaveScreenshot takes its pixels from the same back end and may first draw a frame
 * itself.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "platform/log.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

Renderer* Renderer::Of(Engine& engine) {
    return engine.GetModule<Renderer>();
}

// Null and repeated registrations are ignored, so a drawable is drawn once a frame and a single
// Unregister removes it completely.
void Renderer::Register(WorldDrawable* drawable) {
    if (drawable && std::find(world_.begin(), world_.end(), drawable) == world_.end())
        world_.push_back(drawable);
}

// Drawing never changes game state, so nothing unregisters while the world is drawn.
void Renderer::Unregister(WorldDrawable* drawable) {
    std::erase(world_, drawable);
}

void Renderer::Register(OverlayDrawable* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void Renderer::Unregister(OverlayDrawable* overlay) {
    std::erase(overlays_, overlay);
}

void Renderer::Register(Camera* camera) {
    if (camera && std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void Renderer::Unregister(Camera* camera) {
    std::erase(cameras_, camera);
}

Camera* Renderer::mainCamera() const {
    // Registration order decides: if the first camera is disabled, the next enabled one takes over
    // without registering again.
    for (Camera* camera : cameras_)
        if (camera && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

void Renderer::Register(Animatable* animatable) {
    if (animatable && std::find(animated_.begin(), animated_.end(), animatable) == animated_.end())
        animated_.push_back(animatable);
}

// A clip's end callback may destroy objects while the list is walked: the walk leaves a
// null behind and the list is compacted after it.
void Renderer::Unregister(Animatable* animatable) {
    if (animating_) {
        std::replace(animated_.begin(), animated_.end(), animatable,
                     static_cast<Animatable*>(nullptr));
    } else {
        std::erase(animated_, animatable);
    }
}

void Renderer::Animate(Engine& engine) {
    animating_ = true;
    // Things registered during the walk start next frame.
    const size_t count = animated_.size();
    // Walks by index because a callback may register something and make the vector reallocate,
    // which would invalidate iterators. With 3 entries at the start, a fourth added by entry 1 is
    // not reached.
    for (size_t i = 0; i < count; ++i)
        if (Animatable* a = animated_[i]) a->Animate(engine.time());
    animating_ = false;
    std::erase(animated_, nullptr);
}

void Renderer::Render(Engine&) {
    if (drawEveryFrame) DrawFrame();
}

void Renderer::DrawFrame() {
    Camera* camera = mainCamera();
    backend_->SetClip(std::nullopt);
    backend_->BeginFrame(camera ? camera->backgroundColor : clearColor);
    if (camera) DrawWorldLayer();
    DrawOverlayLayer();
    backend_->SetClip(std::nullopt);
    backend_->EndFrame();
    ++framesDrawn_;
}

void Renderer::DrawWorldLayer() {
    Camera& camera = *mainCamera();
    sortedWorld_.clear();
    for (WorldDrawable* d : world_)
        if (d->Visible()) sortedWorld_.push_back(d);
    // Entries at order 0 with depths 5 and 1 and one at order 1 with depth 9 are drawn as 5, 1, 9:
    // depth counts only within an order. The stable sort keeps full ties from swapping between
    // frames.
    std::stable_sort(sortedWorld_.begin(), sortedWorld_.end(),
                     [](const WorldDrawable* a, const WorldDrawable* b) {
                         if (a->SortingOrder() != b->SortingOrder())
                             return a->SortingOrder() < b->SortingOrder();
                         return a->SortingDepth() > b->SortingDepth();
                     });
    for (WorldDrawable* d : sortedWorld_) d->DrawWorld(camera, *backend_);
}

void Renderer::DrawOverlayLayer() {
    sortedOverlays_.clear();
    for (OverlayDrawable* o : overlays_)
        if (o->Visible()) sortedOverlays_.push_back(o);
    std::stable_sort(sortedOverlays_.begin(), sortedOverlays_.end(),
                     [](const OverlayDrawable* a, const OverlayDrawable* b) {
                         return a->OverlayOrder() < b->OverlayOrder();
                     });
    for (OverlayDrawable* o : sortedOverlays_) {
        o->DrawOverlay(*backend_);
        // Keeps a clip set by one overlay from cutting off the next.
        backend_->SetClip(std::nullopt);
    }
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // Draws only when frames are not produced regularly or none exists yet; otherwise the last
    // finished frame is used.
    if (!drawEveryFrame || framesDrawn_ == 0) DrawFrame();
    std::vector<uint32_t> rgba;
    int width = 0;
    int height = 0;
    if (!backend_->ReadPixels(rgba, width, height) || width <= 0 || height <= 0) {
        platform::Log::Debug("Renderer: no frame to save as " + path);
        return false;
    }
    // The surface borrows the pixels of rgba, so the vector must outlive it, and SDL_FreeSurface
    // leaves them alone. The row pitch is in bytes, 4 per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) platform::Log::Debug("Renderer: cannot write " + path + ": " + IMG_GetError());
    return saved;
}

void Renderer::UnloadUnusedAssets(Engine&) {
    textures_.UnloadUnused();
}

}  // namespace engine
