// Draws a sprite on its object: the sprite's rectangle around the pivot, moved, turned and
// scaled with the object, tinted by color (its alpha fades the sprite), optionally mirrored.
#pragma once

#include "engine/render/DrawableComponent.h"
#include "engine/render/IAlphaTarget.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public DrawableComponent, public IAlphaTarget {
  public:
    /// Adds a sprite of texture, size world units around pivot (0..1 of itself), drawn at order.
    static SpriteRenderer* Add(GameObject* object, std::shared_ptr<Texture> texture, Vec2 size,
                               int order, Vec2 pivot = {0.5f, 0.5f});

    /// The picture and its size in world units.
    Sprite sprite;
    /// Tint multiplied with the picture; alpha is the opacity.
    Color color{1, 1, 1, 1};
    /// Mirrors the picture left to right.
    bool flipX = false;
    /// Mirrors the picture top to bottom.
    bool flipY = false;

    float alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }
    void DrawWorld(const Camera& camera, RenderBackend& backend) override;
};

}  // namespace engine
