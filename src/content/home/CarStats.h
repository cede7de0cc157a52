// What a car card's four bars show: speed, grip, fuel and stability, read from the car's data
// (untuned) and scaled over every car of the catalog, so the car best at a thing fills its bar
// and the worst still shows a stub.
#pragma once

#include <vector>

#include "content/GameCatalog.h"

namespace content {

struct CarStats {
    float speed = 0;      ///< untuned top speed, m/s (a bar: 0..1)
    float grip = 0;       ///< tyre friction (a bar: 0..1)
    float fuel = 0;       ///< seconds between fuel ticks untuned, longer lasts longer (0..1)
    float stability = 0;  ///< tip-over angle, degrees: half the wheelbase over the centre of
                          ///< mass's height above the ground (0..1)
    bool operator==(const CarStats&) const = default;
};

/// The share of a bar the worst car at a thing gets.
inline constexpr float kLeastBar = 0.2f;

/// The raw measures of car, untuned, in the units above.
CarStats MeasureCar(const CarInfo& car);
/// car's bars, each kLeastBar..1, scaled between the least and the most of every car of cars
/// (1 when all cars measure the same).
CarStats RateCar(const CarInfo& car, const std::vector<CarInfo>& cars);

}  // namespace content
