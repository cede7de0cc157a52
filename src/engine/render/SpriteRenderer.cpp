/*
 * Turns a sprite into one screen-space quad and hands it to the back end. DrawWorld builds the
 * corners around the pivot in object space, maps them through the camera, and drops the quad if it
 * misses the screen.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

SpriteRenderer* SpriteRenderer::Add(GameObject* object, std::shared_ptr<Texture> texture, Vec2 size,
                                    int order, Vec2 pivot) {
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite.texture = std::move(texture);
    sprite->sprite.size = size;
    sprite->sprite.pivot = pivot;
    sprite->sortingOrder = order;
    return sprite;
}

namespace {
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

void SpriteRenderer::DrawWorld(const Camera& camera, RenderBackend& backend) {
    if (color.a <= 0) return;
    const Affine2 m = LocalToScreen(camera);
    const Vec2 size = sprite.size;
    // The pivot lands on the object's origin: size 2 by 4 with pivot (0.5, 0) gives left = -1 and
    // bottom = 0, so the sprite stands on the origin.
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const Vec2 corners[4] = {{left, bottom + size.y},
                             {left + size.x, bottom + size.y},
                             {left + size.x, bottom},
                             {left, bottom}};
    float u0 = sprite.uvMin.x, u1 = sprite.uvMax.x, v0 = sprite.uvMin.y, v1 = sprite.uvMax.y;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Same order as corners, starting at the upper left, where v is smallest because texture rows
    // run downwards.
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Vertex quad[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        quad[i] = {m.Apply(corners[i]), color, uvs[i]};
        minX = std::min(minX, quad[i].position.x);
        maxX = std::max(maxX, quad[i].position.x);
        minY = std::min(minY, quad[i].position.y);
        maxY = std::max(maxY, quad[i].position.y);
    }
    const Vec2 screen = backend.OutputSize();
    // Tested on the transformed corners, so turned sprites count correctly, and before HandleFor,
    // so a sprite off screen uploads no texture.
    if (maxX < 0 || maxY < 0 || minX > screen.x || minY > screen.y) return;
    const TextureHandle handle = sprite.texture ? sprite.texture->HandleFor(backend) : 0;
    backend.DrawGeometry(handle, quad, kQuad);
}

}  // namespace engine
