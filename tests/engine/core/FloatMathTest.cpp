// The simulation's own float functions: as close to the true value as the C library's (within
// one unit in the last place of a float, against double-precision references), the C library's
// answers at zeros, infinities and NaN, and a few answers pinned to the bit, so a compiler that
// fuses or reorders their arithmetic is caught on the build it happens.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FloatMath.h"

namespace {

// Distance in floats between a result and the double reference rounded to float.
int UlpsFrom(float got, double want) {
    const float w = static_cast<float>(want);
    if (got == w) return 0;
    auto ordered = [](float f) {
        const auto bits = std::bit_cast<int32_t>(f);
        return bits < 0 ? std::numeric_limits<int32_t>::min() - bits : bits;
    };
    return std::abs(ordered(got) - ordered(w));
}

TEST(FloatMathTest, TrigonometryIsWithinOneUlpOverTheRangeARaceUses) {
    int worstSin = 0, worstCos = 0, worstTan = 0, worstAtan2 = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.00731f;  // about -1462..1462 radians
        worstSin = std::max(worstSin, UlpsFrom(engine::Sin(x), std::sin(static_cast<double>(x))));
        worstCos = std::max(worstCos, UlpsFrom(engine::Cos(x), std::cos(static_cast<double>(x))));
        if (std::fabs(std::cos(static_cast<double>(x))) > 1e-3)
            worstTan =
                std::max(worstTan, UlpsFrom(engine::Tan(x), std::tan(static_cast<double>(x))));
        const float y = static_cast<float>(i % 977) * 0.37f - 150.0f;
        worstAtan2 = std::max(worstAtan2,
                              UlpsFrom(engine::Atan2(y, x), std::atan2(static_cast<double>(y), x)));
    }
    EXPECT_LE(worstSin, 1);
    EXPECT_LE(worstCos, 1);
    EXPECT_LE(worstTan, 1);
    EXPECT_LE(worstAtan2, 1);
}

TEST(FloatMathTest, SpecialValuesAnswerAsTheCLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = static_cast<float>(engine::float_math::kPi);
    struct Case {
        float y, x, atan2;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},   {-0.0f, 1.0f, -0.0f},   {0.0f, -1.0f, pi},
        {-0.0f, -1.0f, -pi},  {0.0f, -0.0f, pi},      {0.0f, 0.0f, 0.0f},
        {1.0f, 0.0f, pi / 2}, {-1.0f, 0.0f, -pi / 2}, {1.0f, inf, 0.0f},
        {1.0f, -inf, pi},     {inf, inf, pi / 4},     {-inf, -inf, -3 * pi / 4},
        {inf, 3.0f, pi / 2},  {1.0f, 1.0f, pi / 4},   {-1.0f, -1.0f, -3 * pi / 4},
    };
    for (const Case& c : cases) {
        const float got = engine::Atan2(c.y, c.x);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(c.atan2))
            << "atan2(" << c.y << ", " << c.x << ") = " << got;
    }
    EXPECT_TRUE(std::isnan(engine::Atan2(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(engine::Sin(inf)));
    EXPECT_TRUE(std::isnan(engine::Cos(-inf)));
    EXPECT_TRUE(std::isnan(engine::Tan(nan)));
    EXPECT_TRUE(std::signbit(engine::Sin(-0.0f)));
    EXPECT_EQ(engine::Cos(0.0f), 1.0f);
    EXPECT_EQ(engine::Hypot(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(engine::Hypot(3e30f, 4e30f), 5e30f);  // no overflow on the way
    // A huge angle (far past any race) still comes out a sine, not garbage.
    EXPECT_LE(std::fabs(engine::Sin(3e9f)), 1.0f);
}

TEST(FloatMathTest, AnswersArePinnedToTheBit) {
    struct Pin {
        float value;
        uint32_t bits;
    };
    const Pin pins[] = {
        {engine::Sin(0.5f), 0x3ef57744u},           {engine::Cos(0.5f), 0x3f60a940u},
        {engine::Sin(100.0f), 0xbf01a12eu},         {engine::Cos(-7.25f), 0x3f11637bu},
        {engine::Tan(1.2f), 0x40249e23u},           {engine::Atan2(0.3f, -2.0f), 0x403f8871u},
        {engine::Atan2(-5.0f, 0.01f), 0xbfc8ce51u}, {engine::Hypot(1.0f, 1.0f), 0x3fb504f3u},
    };
    for (const Pin& p : pins)
        EXPECT_EQ(std::bit_cast<uint32_t>(p.value), p.bits)
            << std::hexfloat << p.value << " is 0x" << std::hex << std::bit_cast<uint32_t>(p.value);
}

}  // namespace
