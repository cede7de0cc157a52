#include "content/stages/StageCuller.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"

namespace content {

size_t StageCuller::AddChunk(float minX, float maxX, engine::GameObject* anchor) {
    size_t space = 0;
    while (space < spaces_.size() && spaces_[space].added != anchor) ++space;
    if (space == spaces_.size()) {
        Space fresh;
        fresh.anchor = anchor;
        fresh.added = anchor;
        spaces_.push_back(std::move(fresh));
    }
    Chunk chunk;
    chunk.space = space;
    chunk.minX = minX;
    chunk.maxX = maxX;
    chunks_.push_back(std::move(chunk));
    spaces_[space].chunks.push_back(chunks_.size() - 1);
    regroup_ = true;
    return chunks_.size() - 1;
}

void StageCuller::Add(size_t chunk, engine::DrawableComponent* drawable, float minX, float maxX) {
    if (chunk >= chunks_.size() || !drawable) return;
    Chunk& into = chunks_[chunk];
    into.drawables.emplace_back(drawable);
    into.minX = std::min(into.minX, minX);
    into.maxX = std::max(into.maxX, maxX);
    regroup_ = true;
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

void StageCuller::Regroup() {
    for (Space& space : spaces_) {
        space.inOrder = true;
        for (size_t i = 1; i < space.chunks.size(); ++i) {
            const Chunk& before = chunks_[space.chunks[i - 1]];
            const Chunk& after = chunks_[space.chunks[i]];
            if (after.minX < before.minX || after.maxX < before.maxX) space.inOrder = false;
        }
    }
    regroup_ = false;
}

void StageCuller::Cull() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    const float eye = cam->transform().position().x;
    const float half = cam->HalfWidth() + margin;
    const float left = eye - half;
    const float right = eye + half;
    // After chunks were added every chunk is looked at once, which also makes the drawn chunks
    // of each space in order one run again.
    const bool every = regroup_;
    if (regroup_) Regroup();
    changed_.clear();
    for (Space& space : spaces_) {
        // A layer's position is looked up once, not per chunk.
        const engine::GameObject* anchor = space.anchor.get();
        const float shift = anchor ? anchor->transform().position().x : 0;
        if (every || !space.inOrder) {
            CullEvery(space, shift, left, right);
            // What is drawn from now on is the visible run.
            if (space.inOrder)
                std::tie(space.shownFrom, space.shownTo) = VisibleRun(space, shift, left, right);
        } else {
            CullRun(space, shift, left, right);
        }
    }
    std::sort(changed_.begin(), changed_.end());
    for (size_t index : changed_) Show(chunks_[index], !chunks_[index].shown);
}

void StageCuller::CullEvery(const Space& space, float shift, float left, float right) {
    for (size_t index : space.chunks) {
        const Chunk& chunk = chunks_[index];
        const bool visible = shift + chunk.maxX >= left && shift + chunk.minX <= right;
        if (visible != chunk.shown) changed_.push_back(index);
    }
}

std::pair<size_t, size_t> StageCuller::VisibleRun(const Space& space, float shift, float left,
                                                  float right) const {
    // With minX and maxX rising along the chunks, "reaches the left edge" turns true once and
    // stays true, and "starts before the right edge" turns false once and stays false: the
    // visible chunks are the run between those two turns.
    const auto& order = space.chunks;
    const auto from = std::partition_point(order.begin(), order.end(), [&](size_t index) {
        return !(shift + chunks_[index].maxX >= left);
    });
    const auto to = std::partition_point(order.begin(), order.end(), [&](size_t index) {
        return shift + chunks_[index].minX <= right;
    });
    const size_t begin = static_cast<size_t>(from - order.begin());
    return {begin, std::max(begin, static_cast<size_t>(to - order.begin()))};
}

void StageCuller::CullRun(Space& space, float shift, float left, float right) {
    const auto& order = space.chunks;
    // Plain names, not a structured binding: the lambda below captures them.
    const std::pair<size_t, size_t> run = VisibleRun(space, shift, left, right);
    const size_t newFrom = run.first;
    const size_t newTo = run.second;
    if (newFrom == space.shownFrom && newTo == space.shownTo) return;
    auto note = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const bool visible = i >= newFrom && i < newTo;
            if (visible != chunks_[order[i]].shown) changed_.push_back(order[i]);
        }
    };
    // Only chunks in the old run or the new one can change; one in both is noted once.
    if (space.shownTo <= newFrom || newTo <= space.shownFrom) {
        note(space.shownFrom, space.shownTo);
        note(newFrom, newTo);
    } else {
        note(std::min(space.shownFrom, newFrom), std::max(space.shownTo, newTo));
    }
    space.shownFrom = newFrom;
    space.shownTo = newTo;
}

void StageCuller::Show(Chunk& chunk, bool shown) {
    chunk.shown = shown;
    for (auto& handle : chunk.drawables)
        if (engine::DrawableComponent* drawable = handle.get()) drawable->SetEnabled(shown);
}

}  // namespace content
