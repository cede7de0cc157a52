#include "content/home/CarStats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

float First(const std::vector<float>& table) {
    return table.empty() ? 0 : table.front();
}

// A car tips over when its centre of mass passes above a wheel's ground contact: the angle of
// the line from the contact to the centre of mass, with both wheels on level ground.
float TipAngle(const CarInfo& car) {
    const WheelInfo& w = car.wheels;
    const float ground = std::min(w.rear.y, w.front.y) - w.radius;
    const float height = std::max(car.centerOfMass.y - ground, 0.01f);
    const float halfBase = std::abs(w.front.x - w.rear.x) / 2;
    return std::atan2(halfBase, height) * 180 / std::numbers::pi_v<float>;
}

float Scale(float value, float least, float most) {
    if (most - least <= 1e-6f) return 1;
    return kLeastBar + (1 - kLeastBar) * std::clamp((value - least) / (most - least), 0.0f, 1.0f);
}

}  // namespace

CarStats MeasureCar(const CarInfo& car) {
    return {First(car.speedUpgrade), car.wheels.friction, First(car.fuelUpgrade), TipAngle(car)};
}

CarStats RateCar(const CarInfo& car, const std::vector<CarInfo>& cars) {
    const CarStats own = MeasureCar(car);
    CarStats least = own, most = own;
    for (const CarInfo& other : cars) {
        const CarStats m = MeasureCar(other);
        least = {std::min(least.speed, m.speed), std::min(least.grip, m.grip),
                 std::min(least.fuel, m.fuel), std::min(least.stability, m.stability)};
        most = {std::max(most.speed, m.speed), std::max(most.grip, m.grip),
                std::max(most.fuel, m.fuel), std::max(most.stability, m.stability)};
    }
    return {Scale(own.speed, least.speed, most.speed), Scale(own.grip, least.grip, most.grip),
            Scale(own.fuel, least.fuel, most.fuel),
            Scale(own.stability, least.stability, most.stability)};
}

}  // namespace content
