/*
 * Gets sprites from the renderer's texture cache and computes star corners. Painted is a thin
 * layer over Written that turns the finished canvas into a texture.
 */
#include "screens/kit/PaintedSprite.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"

namespace kit {

engine::UiSprite Written(engine::Engine& engine, const std::string& key,
                         const std::function<std::shared_ptr<engine::Texture>()>& write) {
    engine::Renderer* renderer = engine::Renderer::Of(engine);
    if (!renderer) return {};
    return engine::UiSprite::Of(renderer->textures().GetOrCreate(key, write));
}

engine::UiSprite Painted(engine::Engine& engine, const std::string& key,
                         const std::function<engine::PixelCanvas()>& paint) {
    // The capture is by reference, so the writer may run only during this call.
    return Written(engine, key, [&] { return paint().ToTexture(); });
}

std::vector<engine::Vec2> StarPoints(engine::Vec2 centre, float outer, float inner) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Corners lie 36 degrees apart from -90 on: i = 0 gives (0, -outer), which is up where y
        // grows downwards, and i = 1 sits on the inner radius at -54 degrees.
        const float a = -engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + engine::Vec2{std::cos(a), std::sin(a)} * r);
    }
    return points;
}

}  // namespace kit
