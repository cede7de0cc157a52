// A picture an Image shows: part of a shared texture (drawn in code, see ProceduralTextures
// and UiSprites) and, for sliced drawing, the border widths that keep their size while the
// middle stretches.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiSprite {
    std::shared_ptr<Texture> texture;  ///< none: the image fills with its colour
    Vec2 uvMin{0, 0};                  ///< texture corner at the sprite's upper left, 0..1
    Vec2 uvMax{1, 1};                  ///< texture corner at the sprite's lower right, 0..1
    float borderLeft = 0;              ///< texture pixels kept unstretched on the left
    float borderBottom = 0;            ///< texture pixels kept unstretched at the bottom
    float borderRight = 0;             ///< texture pixels kept unstretched on the right
    float borderTop = 0;               ///< texture pixels kept unstretched at the top
    float pixelsPerUnit = 1;           ///< texture pixels per canvas unit (borders' drawn size)

    /// True when the sprite has a texture.
    bool valid() const { return texture != nullptr; }
    /// A whole texture as a sprite.
    static UiSprite Of(std::shared_ptr<Texture> texture) {
        UiSprite s;
        s.texture = std::move(texture);
        return s;
    }
};

}  // namespace engine
