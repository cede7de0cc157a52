// Named easing curves for tweens: each maps progress 0..1 to an eased fraction that starts at
// exactly 0 and ends at exactly 1 (back and elastic curves overshoot in between).
#pragma once

namespace engine {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    BounceIn,
    BounceOut
};

class Easing {
  public:
    /// The eased fraction at progress t (limited to 0..1).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
