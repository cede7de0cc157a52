#include "content/stages/StageCuller.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace content {

size_t StageCuller::AddChunk(float minX, float maxX, engine::GameObject* anchor) {
    Chunk chunk;
    chunk.anchor = anchor;
    chunk.minX = minX;
    chunk.maxX = maxX;
    chunks_.push_back(std::move(chunk));
    return chunks_.size() - 1;
}

void StageCuller::Add(size_t chunk, engine::DrawableComponent* drawable, float minX, float maxX) {
    if (chunk >= chunks_.size() || !drawable) return;
    Chunk& into = chunks_[chunk];
    into.drawables.emplace_back(drawable);
    into.minX = std::min(into.minX, minX);
    into.maxX = std::max(into.maxX, maxX);
    if (!into.shown) drawable->SetEnabled(false);
}

size_t StageCuller::shownCount() const {
    size_t shown = 0;
    for (const Chunk& chunk : chunks_) shown += chunk.shown ? 1 : 0;
    return shown;
}

void StageCuller::LateUpdate() {
    // The stage's first frame runs with every piece switched on: a piece's first frame step is
    // when the engine learns that it has none and stops visiting it every frame. Switched off
    // before that, the thousands of pieces far down the track would be visited for nothing
    // every frame of the race.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        return;
    }
    Cull();
}

void StageCuller::Cull() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    const float eye = cam->transform().position().x;
    const float half = cam->HalfWidth() + margin;
    // Chunks of one layer sit side by side: its position is looked up once, not per chunk.
    const engine::GameObject* lastAnchor = nullptr;
    float shift = 0;
    for (Chunk& chunk : chunks_) {
        const engine::GameObject* anchor = chunk.anchor.get();
        if (anchor != lastAnchor) {
            lastAnchor = anchor;
            shift = anchor ? anchor->transform().position().x : 0;
        }
        const bool visible = shift + chunk.maxX >= eye - half && shift + chunk.minX <= eye + half;
        if (visible != chunk.shown) Show(chunk, visible);
    }
}

void StageCuller::Show(Chunk& chunk, bool shown) {
    chunk.shown = shown;
    for (auto& handle : chunk.drawables)
        if (engine::DrawableComponent* drawable = handle.get()) drawable->SetEnabled(shown);
}

}  // namespace content
