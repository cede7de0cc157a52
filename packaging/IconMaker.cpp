// hilldash-icon: draws the game's icon at build time with the game's own car art on the
// software renderer: the first car of the catalog climbing a green hill under a blue sky, on
// a rounded tile with a transparent surround. Usage: hilldash-icon OUT.png [SIZE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/GameCatalog.h"
#include "content/cars/CarArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kHalf = 2;         // the tile spans -2..2 metres both ways
constexpr float kCorner = 0.55f;   // radius of the tile's corners, metres
constexpr float kSlope = 14;       // degrees the hill and the car climb
constexpr int kCornerPoints = 10;  // outline points per rounded corner

// The rounded tile's outline, counter-clockwise.
std::vector<Vec2> Tile() {
    std::vector<Vec2> points;
    const Vec2 centres[] = {{kHalf - kCorner, -kHalf + kCorner},
                            {kHalf - kCorner, kHalf - kCorner},
                            {-kHalf + kCorner, kHalf - kCorner},
                            {-kHalf + kCorner, -kHalf + kCorner}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kCornerPoints; ++i) {
            const float a = (-90.0f + 90.0f * c + 90.0f * i / kCornerPoints) * engine::kDegToRad;
            points.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * kCorner);
        }
    return points;
}

float HillAt(float x) {
    return -0.55f + x * std::tan(kSlope * engine::kDegToRad);
}

// The part of a convex outline below the hill's line, in the same order.
std::vector<Vec2> BelowHill(const std::vector<Vec2>& outline) {
    std::vector<Vec2> below;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float da = HillAt(a.x) - a.y, db = HillAt(b.x) - b.y;  // positive below the line
        if (da >= 0) below.push_back(a);
        if ((da >= 0) != (db >= 0)) below.push_back(a + (b - a) * (da / (da - db)));
    }
    return below;
}

GameObject* AddPolygon(engine::Engine& engine, const char* name, std::vector<Vec2> points,
                       std::vector<Color> colors, int order) {
    GameObject* object = engine.CreateObject(name);
    auto* polygon = object->AddComponent<engine::PolygonRenderer>();
    polygon->SetPoints(std::move(points), std::move(colors));
    polygon->sortingOrder = order;
    return object;
}

void BuildTile(engine::Engine& engine) {
    std::vector<Vec2> sky = Tile();
    std::vector<Color> shades;
    for (Vec2 p : sky)
        shades.push_back(engine::Lerp(Color::Rgb(58, 136, 214), Color::Rgb(200, 234, 252),
                                      (kHalf - p.y) / (2 * kHalf)));
    AddPolygon(engine, "Sky", sky, shades, 0);
    // The hill: the part of the tile below the slope line, grass over dirt.
    std::vector<Vec2> hill = BelowHill(Tile());
    std::vector<Color> dirt(hill.size(), Color::Rgb(122, 82, 48));
    AddPolygon(engine, "Dirt", hill, dirt, 1);
    const Vec2 along{std::cos(kSlope * engine::kDegToRad), std::sin(kSlope * engine::kDegToRad)};
    const Vec2 down{along.y, -along.x};
    const Vec2 a{-kHalf, HillAt(-kHalf)}, b{kHalf, HillAt(kHalf)};
    AddPolygon(engine, "Grass", {a + down * 0.28f, b + down * 0.28f, b, a},
               {Color::Rgb(63, 143, 39), Color::Rgb(63, 143, 39), Color::Rgb(93, 187, 58),
                Color::Rgb(93, 187, 58)},
               2);
}

void BuildCar(engine::Engine& engine, const content::CarInfo& car) {
    GameObject* root = engine.CreateObject("Car");
    const float scale = 3.1f / (car.bodyWidth + 2 * car.wheels.radius);
    const float lift =
        (car.wheels.radius - std::min(car.wheels.rear.y, car.wheels.front.y)) * scale;
    root->transform().localPosition =
        Vec2(0.05f, HillAt(0.05f)) +
        Vec2(-std::sin(kSlope * engine::kDegToRad), std::cos(kSlope * engine::kDegToRad)) * lift;
    root->transform().localRotation = kSlope;
    root->transform().localScale = {scale, scale, 1};
    const content::CarPicture body = content::CarArt::Body(engine, car);
    engine::SpriteRenderer::Add(root, body.texture, body.size, 10, body.pivot);
    const float d = 2 * car.wheels.radius;
    for (Vec2 at : {car.wheels.rear, car.wheels.front}) {
        GameObject* wheel = engine.CreateObject("Wheel", root);
        wheel->transform().localPosition = at;
        engine::SpriteRenderer::Add(wheel, content::CarArt::Wheel(engine, car), {d, d}, 12);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hilldash-icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "hilldash-icon: SIZE must be 16 to 1024 pixels\n");
        return 2;
    }
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(60)};
    auto* renderer = engine.AddModule<engine::Renderer>(
        std::make_unique<engine::SoftwareRenderBackend>(size, size));
    GameObject* eye = engine.CreateObject("Camera");
    eye->transform().localPosition = {0, 0, -10};
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = kHalf;
    camera->fallbackPixelSize = {static_cast<float>(size), static_cast<float>(size)};
    camera->backgroundColor = Color{0, 0, 0, 0};
    BuildTile(engine);
    BuildCar(engine, content::GameCatalog::Get().cars().front());
    if (!renderer->SaveScreenshot(argv[1])) {
        std::fprintf(stderr, "hilldash-icon: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
