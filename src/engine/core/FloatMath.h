// The float functions the race's simulation calls (sine, cosine, tangent, arc tangent and the
// hypotenuse), computed with plain IEEE arithmetic in double instead of by the C library, whose
// last bits differ between libcs (glibc on the desktop, the browser build's own). Box2D's
// rotations call them too (its build points b2_math.h here), so every build steps the same race
// to the bit. Kept to C++11 and <cmath> alone, as Box2D includes it and builds as C++11. Box2D's
// build carries a copy of this file, so a guard (not #pragma once) keeps the two as one.
#ifndef HD_ENGINE_CORE_FLOAT_MATH_H
#define HD_ENGINE_CORE_FLOAT_MATH_H

#include <cmath>

namespace engine {

namespace float_math {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 split into a head of 33 bits (any multiple by fewer than 2^20 quadrants is exact) and the
// rest, so an angle reduces without losing its low bits.
constexpr double kHalfPiHead = 1.57079632673412561417e+00;
constexpr double kHalfPiTail = 6.07710050650619224932e-11;
constexpr double kMostQuadrants = 1048576.0;  // 2^20
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOver12 = 0.26794919243112270647;

/// sin r for |r| <= pi/4: its Taylor series to r^13 (the next term is below 3e-14).
inline double SinNear(double r) {
    const double r2 = r * r;
    return r * (1.0 +
                r2 * (-1.0 / 6.0 +
                      r2 * (1.0 / 120.0 + r2 * (-1.0 / 5040.0 + r2 * (1.0 / 362880.0 +
                                                                      r2 * (-1.0 / 39916800.0 +
                                                                            r2 / 6227020800.0))))));
}

/// cos r for |r| <= pi/4: its Taylor series to r^14 (the next term is below 2e-15).
inline double CosNear(double r) {
    const double r2 = r * r;
    return 1.0 +
           r2 * (-0.5 + r2 * (1.0 / 24.0 +
                              r2 * (-1.0 / 720.0 +
                                    r2 * (1.0 / 40320.0 +
                                          r2 * (-1.0 / 3628800.0 +
                                                r2 * (1.0 / 479001600.0 - r2 / 87178291200.0))))));
}

/// An angle as a whole number of quarter turns (0..3, counted round) plus the rest in -pi/4..pi/4.
struct Quarter {
    int turns;
    double rest;
};

inline Quarter ReduceToQuarter(double a) {
    if (std::fabs(a) * kTwoOverPi >= kMostQuadrants) a = std::fmod(a, 4.0 * kHalfPi);
    const double n = std::floor(a * kTwoOverPi + 0.5);
    const double rest = (a - n * kHalfPiHead) - n * kHalfPiTail;
    const long long whole = static_cast<long long>(n);
    return {static_cast<int>(whole & 3), rest};
}

inline double SinOf(double a) {
    const Quarter q = ReduceToQuarter(a);
    switch (q.turns) {
        case 0:
            return SinNear(q.rest);
        case 1:
            return CosNear(q.rest);
        case 2:
            return -SinNear(q.rest);
        default:
            return -CosNear(q.rest);
    }
}

inline double CosOf(double a) {
    const Quarter q = ReduceToQuarter(a);
    switch (q.turns) {
        case 0:
            return CosNear(q.rest);
        case 1:
            return -SinNear(q.rest);
        case 2:
            return -CosNear(q.rest);
        default:
            return SinNear(q.rest);
    }
}

/// atan t for |t| <= tan(pi/12): its series to t^23 (the next term is below 1e-15).
inline double AtanNear(double t) {
    const double t2 = t * t;
    double sum = 0.0;
    for (int k = 11; k >= 0; --k) sum = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1) + t2 * sum;
    return t * sum;
}

/// atan z for z >= 0.
inline double AtanOfPositive(double z) {
    const bool inverted = z > 1.0;
    if (inverted) z = 1.0 / z;
    double base = 0.0;
    if (z > kTanPiOver12) {  // atan z = pi/6 + atan((z sqrt3 - 1) / (z + sqrt3))
        z = (z * kSqrt3 - 1.0) / (z + kSqrt3);
        base = kPi / 6.0;
    }
    const double a = base + AtanNear(z);
    return inverted ? kHalfPi - a : a;
}

}  // namespace float_math

/// sin x (radians), the same bits on every build.
inline float Sin(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(float_math::SinOf(x));
}

/// cos x (radians), the same bits on every build.
inline float Cos(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(float_math::CosOf(x));
}

/// tan x (radians), the same bits on every build.
inline float Tan(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(float_math::SinOf(x) / float_math::CosOf(x));
}

/// atan2(y, x) in -pi..pi, with the C library's answers for zeros and infinities, the same bits
/// on every build.
inline float Atan2(float y, float x) {
    using float_math::kHalfPi;
    using float_math::kPi;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (y == 0) return std::signbit(x) ? std::copysign(static_cast<float>(kPi), y) : y;
    if (x == 0) return std::copysign(static_cast<float>(kHalfPi), y);
    if (std::isinf(x)) {
        const double a = std::isinf(y) ? (x > 0 ? kPi / 4 : 3 * kPi / 4) : (x > 0 ? 0.0 : kPi);
        return std::copysign(static_cast<float>(a), y);
    }
    if (std::isinf(y)) return std::copysign(static_cast<float>(kHalfPi), y);
    const double a = float_math::AtanOfPositive(std::fabs(static_cast<double>(y) / x));
    return std::copysign(static_cast<float>(x > 0 ? a : kPi - a), y);
}

/// sqrt(x*x + y*y) without overflow or underflow on the way, the same bits on every build.
inline float Hypot(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine

#endif  // HD_ENGINE_CORE_FLOAT_MATH_H
