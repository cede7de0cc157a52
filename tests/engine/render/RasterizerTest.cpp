#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

// Texels as the game's textures have them and as they are not: clear, solid, white of every
// alpha, runs of one texel (a stretched panel) and anything at all.
std::vector<uint32_t> MixedTexels(std::mt19937& random, int n) {
    std::vector<uint32_t> texels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const uint32_t any = random();
        const uint32_t alpha = any >> 24;
        switch (random() % 6) {
            case 0:
                texels[i] = 0;
                break;
            case 1:
                texels[i] = 0xFF000000u | any;
                break;
            case 2:
                texels[i] = alpha * 0x01010101u;  // white, premultiplied
                break;
            case 3:
                texels[i] = i > 0 ? texels[i - 1] : any;
                break;
            default:
                texels[i] = any;
                break;
        }
    }
    return texels;
}

std::vector<uint32_t> OpaqueTarget(std::mt19937& random, int n) {
    std::vector<uint32_t> target(static_cast<size_t>(n));
    for (uint32_t& p : target) p = 0xFF000000u | random();
    return target;
}

// The span forms (four pixels at a time where the machine can) against the pixel-at-a-time
// forms they must equal byte for byte, over every length up to a few groups of four.
TEST(PixelBlend, SpansEqualThePixelForms) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        for (int n = 0; n <= 13; ++n) {
            const std::vector<uint32_t> texels = MixedTexels(random, n);
            const std::vector<uint32_t> target = OpaqueTarget(random, n);
            const uint32_t a8 = round % 4 == 0 ? 255 : random() % 256;
            const pixel::TintFactors tint =
                pixel::TintFactors::From(random() % 256, random() % 256, random() % 256, a8);
            const uint32_t alpha = random() % 256;
            const uint32_t premultiplied = pixel::Scale(random() & 0xFFFFFFu, pixel::Widen(alpha));

            std::vector<uint32_t> blended = target, tinted = target, tintedSolid = target,
                                  coloured = target;
            pixel::BlendTexelSpan(blended.data(), texels.data(), n);
            pixel::TintTexelSpan<true>(tinted.data(), texels.data(), n, tint);
            pixel::TintTexelSpan<false>(tintedSolid.data(), texels.data(), n, tint);
            pixel::BlendColourSpan(coloured.data(), n, premultiplied, alpha);
            for (int i = 0; i < n; ++i) {
                SCOPED_TRACE(testing::Message() << "length " << n << ", pixel " << i);
                EXPECT_EQ(blended[i], pixel::TexelOver(texels[i], target[i]));
                EXPECT_EQ(tinted[i], pixel::TexelOver(tint.Apply(texels[i]), target[i]));
                EXPECT_EQ(tintedSolid[i], 0xFF000000u | tint.Apply(texels[i]));
                EXPECT_EQ(coloured[i], pixel::Over(premultiplied, alpha, target[i]));
            }
        }
    }
}

TEST(PixelBlend, GatherAndFillCoverTheirSpanOnly) {
    std::vector<uint32_t> row(64);
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint32_t>(i);
    for (int n = 0; n <= 11; ++n) {
        std::vector<uint32_t> out(16, 7);
        // From texel 60 leftwards, 1.75 texels a pixel, as a mirrored, shrunk sprite reads.
        pixel::GatherRow(out.data(), row.data(), n, (60 << 16) + 0x8000, -0x1C000, 0xFF000000u);
        for (int i = 0; i < 16; ++i) {
            const int64_t u = (60 << 16) + 0x8000 - static_cast<int64_t>(i) * 0x1C000;
            EXPECT_EQ(out[i], i < n ? 0xFF000000u | row[u >> 16] : 7u) << n << " " << i;
        }
        // Across a 8x8 texture and down it, as a turned sprite reads.
        std::vector<uint32_t> slanted(16, 7);
        pixel::GatherSlanted(slanted.data(), row.data(), 8, n, 0x8000, 0x9000, 7 << 16, -0x8000, 0);
        for (int i = 0; i < 16; ++i) {
            const int64_t u = 0x8000 + static_cast<int64_t>(i) * 0x9000;
            const int64_t v = (7 << 16) - static_cast<int64_t>(i) * 0x8000;
            EXPECT_EQ(slanted[i], i < n ? row[(v >> 16) * 8 + (u >> 16)] : 7u) << n << " " << i;
        }
        std::vector<uint32_t> filled(16, 7);
        pixel::FillSpan(filled.data() + 1, n, 0xFF123456u);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(filled[i], i >= 1 && i <= n ? 0xFF123456u : 7u) << n << " " << i;
    }
}

// Every pixel whose centre lies inside a triangle is filled, once, and no other: checked
// against the plain test of each pixel centre against the three edges (positions rounded to
// 1/16 pixel; a centre on an edge belongs to the triangle when the edge is a top or a left
// edge). Corners land on pixel centres, rows and columns often, so the rows through a corner
// and the edges' ends are tried as well as the run of a row.
TEST(Rasterizer, FillsExactlyThePixelCentresInside) {
    constexpr int kSize = 48;
    std::mt19937 random(11);
    Rasterizer raster;
    raster.Resize(kSize, kSize);
    const auto coordinate = [&] {
        const int sixteenths = static_cast<int>(random() % (kSize * 16 + 160)) - 80;
        // Half the corners on a pixel centre or a pixel edge.
        const int snapped = random() % 2 ? (sixteenths / 8) * 8 : sixteenths;
        return static_cast<float>(snapped) / 16.0f;
    };
    for (int round = 0; round < 400; ++round) {
        raster.Clear(Color{0, 0, 0, 1});
        float x[3], y[3];
        for (int i = 0; i < 3; ++i) x[i] = coordinate(), y[i] = coordinate();
        const Color half{1, 1, 1, 0.5f};
        const Vertex corners[3] = {
            {{x[0], y[0]}, half, {}}, {{x[1], y[1]}, half, {}}, {{x[2], y[2]}, half, {}}};
        raster.DrawTriangles(nullptr, corners, {});

        int64_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) X[i] = std::lround(x[i] * 16), Y[i] = std::lround(y[i] * 16);
        const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        const int64_t sign = area < 0 ? -1 : 1;
        const auto inside = [&](int64_t px, int64_t py) {
            if (area == 0) return false;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                // Walked clockwise on screen (y down), inside is on the right of each edge.
                const int64_t dx = (X[j] - X[i]) * sign, dy = (Y[j] - Y[i]) * sign;
                const int64_t e = dx * (py - Y[i]) - dy * (px - X[i]);
                const bool topLeft = (dy == 0 && dx > 0) || dy < 0;
                if (e < 0 || (e == 0 && !topLeft)) return false;
            }
            return true;
        };
        for (int py = 0; py < kSize; ++py) {
            for (int px = 0; px < kSize; ++px) {
                const uint32_t expected =
                    inside(px * 16 + 8, py * 16 + 8) ? 0xFF808080u : 0xFF000000u;
                ASSERT_EQ(raster.pixels()[py * kSize + px], expected)
                    << "round " << round << ", pixel " << px << "," << py << ", corners (" << x[0]
                    << "," << y[0] << ") (" << x[1] << "," << y[1] << ") (" << x[2] << "," << y[2]
                    << ")";
            }
        }
    }
}

}  // namespace
