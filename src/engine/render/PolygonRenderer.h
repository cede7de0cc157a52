// Draws a filled polygon on its object: a convex or simple concave outline in the object's
// space, coloured per corner (gradients) and tinted, optionally with a texture repeated over
// the object's space every textureTile units (ground, rock). The triangles are built once
// and rebuilt only when the outline, corner colours or texture tiling change.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawableComponent.h"
#include "engine/render/IAlphaTarget.h"
#include "engine/render/PolygonMesh.h"
#include "engine/render/Texture.h"

namespace engine {

class PolygonRenderer : public DrawableComponent, public IAlphaTarget {
  public:
    /// Tint multiplied with the corner colours and the texture; alpha is the opacity.
    Color color{1, 1, 1, 1};
    /// A texture repeated over the polygon (none: plain colours).
    std::shared_ptr<Texture> texture;
    /// Width and height one repeat of the texture covers, in the object's units.
    Vec2 textureTile{4, 4};
    /// Smooths the outline of an untextured polygon with a one-pixel fringe that fades out.
    bool antialias = true;

    /// Sets the outline (object space, metres) and optionally one colour per corner.
    void SetPoints(std::vector<Vec2> points, std::vector<Color> colors = {});
    /// The outline.
    const std::vector<Vec2>& points() const { return points_; }
    /// The built triangles (built on demand).
    const PolygonMesh& mesh();

    float alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = Clamp01(alpha); }
    void DrawWorld(const Camera& camera, RenderBackend& backend) override;

  private:
    void AddFringe(const Affine2& toScreen);

    std::vector<Vec2> points_;
    std::vector<Color> colors_;
    PolygonMesh mesh_;
    bool dirty_ = true;
    bool builtTextured_ = false;
    Vec2 builtTile_;
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
