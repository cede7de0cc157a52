// Draws a band of constant thickness along a polyline (a grass edge along the terrain, a
// rope): a triangle strip with mitred corners. A texture runs along the band, repeating
// every textureLength units, its top row on the band's upper side (left of the direction of
// travel; "up" for a line drawn left to right).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/DrawableComponent.h"
#include "engine/render/IAlphaTarget.h"
#include "engine/render/Texture.h"

namespace engine {

class StripRenderer : public DrawableComponent, public IAlphaTarget {
  public:
    /// Width of the band, in the object's units (metres).
    float thickness = 0.5f;
    /// Where the line sits across the band: 1 = on the lower edge (band above the line),
    /// 0.5 = centred, 0 = on the upper edge; below 0 the band lies wholly under the line.
    float align = 0.5f;
    /// Tint of the band, and the colour of its upper edge.
    Color color{1, 1, 1, 1};
    /// Colour of the lower edge (none: color).
    std::optional<Color> lowerColor;
    /// A texture along the band (none: plain colours).
    std::shared_ptr<Texture> texture;
    /// Length of one repeat of the texture along the line, in the object's units.
    float textureLength = 2;
    /// Length of texture already used before the first point (continues a neighbouring band).
    float textureStart = 0;

    /// Sets the polyline (object space, metres).
    void SetPoints(std::vector<Vec2> points);
    /// The polyline.
    const std::vector<Vec2>& points() const { return points_; }

    float alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }
    void DrawWorld(const Camera& camera, RenderBackend& backend) override;

  private:
    /// One corner of the built band: object-space position, texture u, upper or lower edge.
    struct Corner {
        Vec2 position;
        float u;
        bool upper;
    };
    void Build();
    void AddPiece(Vec2 a, Vec2 na, float ua, Vec2 b, Vec2 nb, float ub);

    std::vector<Vec2> points_;
    std::vector<Corner> corners_;
    std::vector<int> indices_;
    Vec2 min_, max_;
    bool dirty_ = true;
    float builtThickness_ = -1, builtAlign_ = -1, builtLength_ = -1, builtStart_ = 0;
    bool builtTextured_ = false;
    std::vector<Vertex> scratch_;
    std::vector<int> visible_;
};

}  // namespace engine
