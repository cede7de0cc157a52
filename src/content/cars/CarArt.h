// The cars' pictures, painted in code from the car data: the body in the car's colour with
// shading, its style's own parts (the jeep's roll cage and spare wheel, the buggy's tube frame
// and bare engine, the coupe's and the truck's cabins, the rover's antenna and solar panel,
// the sport car's canopy and wing), windows, and the driver in a helmet; and a spoked wheel
// with its tyre. Pictures are shared through the renderer's texture cache; without a renderer
// nothing is painted (nothing would draw them).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Texture;
}  // namespace engine

namespace content {

struct CarInfo;

/// A car body picture and where it sits on the body.
struct CarPicture {
    std::shared_ptr<engine::Texture> texture;  ///< null without a renderer
    engine::Vec2 size;                         ///< metres
    engine::Vec2 pivot;  ///< the body's origin on the picture, 0..1 from the lower left
};

class CarArt {
  public:
    /// The body of car, with its style's parts and the driver.
    static CarPicture Body(engine::Engine& engine, const CarInfo& car);
    /// A wheel of car; its diameter in metres is the wheel's.
    static std::shared_ptr<engine::Texture> Wheel(engine::Engine& engine, const CarInfo& car);
    /// A soft round puff for dust, smoke and the nitro flame.
    static std::shared_ptr<engine::Texture> Puff(engine::Engine& engine);
    /// The nitro's flame, lying along x: its root at the right edge, its tip at the left; a
    /// glowing outer tongue over an orange body and a white-hot core.
    static std::shared_ptr<engine::Texture> NitroFlame(engine::Engine& engine);

    /// How many times the size its style is drawn at the car is built (its body width over the
    /// style's); the style's parts and the driver scale with it.
    static float Scale(const CarInfo& car);
    /// The outline of the style's cabin or cage over the body, metres in the body's frame, for
    /// the solid collider the car rests on when it lands on its roof.
    static std::vector<engine::Vec2> CageOutline(const CarInfo& car);
    /// The point on the body's top edge the cockpit sits on, metres in the body's frame.
    static engine::Vec2 Cockpit(const CarInfo& car);
    /// Where the exhaust pipe ends, metres in the body's frame.
    static engine::Vec2 Exhaust(const CarInfo& car);
};

}  // namespace content
