#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/PolygonMesh.h"

using namespace engine;

namespace {

double TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) -
                     (double(b.y) - a.y) * (double(c.x) - a.x)) /
           2;
}

// In double: a large outline cut finely is thousands of pieces.
double MeshArea(const PolygonMesh& mesh) {
    double area = 0;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3)
        area += TriangleArea(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position);
    return area;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
    float area;
};

class Triangulation : public ::testing::TestWithParam<Outline> {};

TEST_P(Triangulation, CoversTheOutlineExactly) {
    const Outline& o = GetParam();
    PolygonMesh plain;
    plain.Build(o.points, {}, std::nullopt);
    EXPECT_NEAR(MeshArea(plain), o.area, 1e-3) << o.name;

    // Cut along a 0.7-unit texture grid: same area, every texture coordinate inside 0..1.
    PolygonMesh tiled;
    tiled.Build(o.points, {}, Vec2(0.7f, 0.7f));
    EXPECT_NEAR(MeshArea(tiled), o.area, 1e-3) << o.name;
    for (const MeshVertex& v : tiled.vertices()) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

std::string OutlineName(const ::testing::TestParamInfo<Outline>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Triangulation,
    ::testing::Values(
        Outline{"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        Outline{"concave U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7},
        Outline{
            "ground with a flat run", {{0, 0}, {4, 0}, {4, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 1}}, 7},
        Outline{"spiky hills",
                {{-2, -3}, {2, -3}, {2, 1}, {1, 0}, {0.5f, 2}, {0, -1}, {-1, 3}, {-2, 0}},
                15.75f},
        Outline{"ground over whole repeats",
                {{0, 0}, {21, 0}, {21, 15}, {17, 19}, {12, 16}, {8, 20}, {3, 15}, {0, 18}},
                364.5f},
        Outline{"too few points", {{0, 0}, {1, 1}}, 0}),
    OutlineName);

// Ground under a hill: every whole repeat of the texture is one square (two triangles), even
// where the outline's corners cut the repeat into several strips; only the repeats the surface
// crosses are cut finer.
TEST(PolygonMesh, WholeRepeatsOfTheTextureAreOneSquareEach) {
    PolygonMesh mesh;
    // Repeats of 7: the surface runs in the top row of repeats (y 14..21), the two rows below
    // are whole, three repeats wide.
    const std::vector<Vec2> ground{{0, 0},   {21, 0}, {21, 15}, {17, 19},
                                   {12, 16}, {8, 20}, {3, 15},  {0, 18}};
    mesh.Build(ground, {}, Vec2(7, 7));
    int squares = 0;
    const auto& v = mesh.vertices();
    for (size_t k = 0; k + 2 < mesh.indices().size(); k += 3) {
        const Vec2 a = v[mesh.indices()[k]].position, b = v[mesh.indices()[k + 1]].position,
                   c = v[mesh.indices()[k + 2]].position;
        const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        if (std::fabs(area - 24.5f) < 1e-3f) ++squares;
    }
    EXPECT_EQ(squares, 2 * 6);  // six whole repeats, halved
}

TEST(PolygonMesh, CornerColoursCarryIntoTheCutPieces) {
    PolygonMesh mesh;
    const std::vector<Vec2> points{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<Color> colors{{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    mesh.Build(points, colors, Vec2(1, 1));
    for (const MeshVertex& v : mesh.vertices()) EXPECT_NEAR(v.color.r, v.position.y / 2, 1e-4);
}

}  // namespace
