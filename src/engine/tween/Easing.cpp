/*
 * Maps tween progress to an eased fraction. Evaluate settles both ends itself and passes what lies
 * strictly between 0 and 1 to Curve, which picks a formula by enum value. BounceOut serves both
 * bounce cases. No state is kept, so a result depends on the arguments alone.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;              // overshoot of the back curves (about 10 %)
constexpr float kElasticPeriod = 2 * kPi / 3;  // three swings per unit of progress

// Four parabolas of equal steepness, each shifted to its own centre and raised to its low point.
// Because n equals d squared, neighbouring arcs meet at height 1. For t = 0.5 the second arc
// applies: (1.375 - 1.5) squared is 0.015625, plus 0.75 gives 0.765625.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::ExpoIn:
            return std::exp2(10 * t - 10);
        case Ease::ExpoOut:
            return 1 - std::exp2(-10 * t);
        case Ease::BackIn:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::BackOut:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::BackInOut: {
            // Each half is drawn at half height, so the overshoot is enlarged here. Both halves
            // give 0.5 at t = 0.5, so the curve has no jump.
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::ElasticIn:
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
        case Ease::ElasticOut:
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
        case Ease::BounceIn:
            // The bounce out run backwards and upside down: t = 0.5 gives 1 - 0.765625 = 0.234375.
            return 1 - BounceOut(1 - t);
        case Ease::BounceOut:
            return BounceOut(t);
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace

// The ends bypass the formulas because some miss them slightly: ExpoIn at 0 would give 2^-10,
// about 0.001.
float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace engine
