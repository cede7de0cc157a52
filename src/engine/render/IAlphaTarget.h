// Something whose opacity a clip can animate: sprites, polygons and strips here, images and
// canvas groups of the user interface. A clip's alpha track sets every alpha target on the
// object it animates.
#pragma once

namespace engine {

class IAlphaTarget {
  public:
    virtual ~IAlphaTarget() = default;
    /// Opacity, 0 (invisible) to 1 (opaque).
    virtual float alpha() const = 0;
    /// Sets the opacity, 0..1.
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
