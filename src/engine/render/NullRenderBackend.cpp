/*
 * Records draw calls instead of rasterizing them. BeginFrame empties the list, so a frame's calls
 * stay readable after EndFrame until the next frame begins, while the total keeps counting across
 * frames.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

NullRenderBackend::NullRenderBackend(int width, int height) : size_(width, height) {}

void NullRenderBackend::BeginFrame(Color clear) {
    clear_ = clear;
    calls_.clear();
}

void NullRenderBackend::DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    DrawCall call;
    call.texture = texture;
    call.vertexCount = static_cast<int>(vertices.size());
    call.indexCount = static_cast<int>(indices.size());
    // An empty call is still recorded, with its default colour and position.
    if (!vertices.empty()) {
        call.firstColor = vertices.front().color;
        call.firstPosition = vertices.front().position;
    }
    calls_.push_back(call);
    ++totalCalls_;
}

TextureHandle NullRenderBackend::CreateTexture(int width, int height, std::span<const uint32_t>) {
    // Handles count up from 1 and are not reused after DestroyTexture, so 0 stays free to mean
    // untextured.
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = Vec2(width, height);
    return handle;
}

void NullRenderBackend::DestroyTexture(TextureHandle texture) {
    textures_.erase(texture);
}

bool NullRenderBackend::ReadPixels(std::vector<uint32_t>&, int&, int&) {
    return false;
}

}  // namespace engine
