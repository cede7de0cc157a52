// The sandbox's pictures, painted in code and shared through the renderer's texture cache:
// clouds, sun, hill trees, dirt and grass, and the jeep with its driver and wheels.
// Sizes of the pictures in world units are given beside each.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Texture;
}  // namespace engine

namespace content {

class SandboxArt {
public:
    /// The jeep's body with roll cage and driver; kCarSize metres, the chassis centre at
    /// kCarPivot (0..1 from the lower left).
    static std::shared_ptr<engine::Texture> Car(engine::Engine& engine);
    /// A wheel of the sandbox car (its diameter in metres is the wheel's).
    static std::shared_ptr<engine::Texture> Wheel(engine::Engine& engine);
    /// A fluffy cloud, twice as wide as high.
    static std::shared_ptr<engine::Texture> Cloud(engine::Engine& engine, int variant);
    /// The sun with its glow, square.
    static std::shared_ptr<engine::Texture> Sun(engine::Engine& engine);
    /// A tree for the near hills (pine or round), two thirds as wide as high.
    static std::shared_ptr<engine::Texture> Tree(engine::Engine& engine, bool pine);
    /// Tileable dirt with stones.
    static std::shared_ptr<engine::Texture> Dirt(engine::Engine& engine);
    /// The grass band along the surface: blades on top, a dark edge and shadow below.
    static std::shared_ptr<engine::Texture> Grass(engine::Engine& engine);
    /// A soft round puff for dust and smoke.
    static std::shared_ptr<engine::Texture> Puff(engine::Engine& engine);

    /// Width and height of the car picture, metres.
    static constexpr engine::Vec2 kCarSize{2.8f, 1.6f};
    /// Where the chassis centre sits on the car picture, 0..1 from the lower left.
    static constexpr engine::Vec2 kCarPivot{0.5f, 0.5f / 1.6f};
};

}  // namespace content
