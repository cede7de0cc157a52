#include "content/home/TuneMeasures.h"

#include "race/StageDefaults.h"

namespace content {

namespace {

constexpr float kKmhPerMs = 3.6f;

// Each level's entry as a share of level 0's, in %.
std::vector<float> Percent(const std::vector<float>& table) {
    std::vector<float> out;
    for (float v : table) out.push_back(table.front() > 0 ? v / table.front() * 100 : 0);
    return out;
}

std::vector<float> Scaled(const std::vector<float>& table, float factor) {
    std::vector<float> out;
    for (float v : table) out.push_back(v * factor);
    return out;
}

}  // namespace

TuneMeasure MeasureTuning(const CarInfo& car, TuneKey key) {
    switch (key) {
        case TuneKey::engine:
            return {Percent(car.engineUpgrade), "%", "txt-effect-engine"};
        case TuneKey::suspension:
            return {Percent(car.rotateUpgrade), "%", "txt-effect-suspension"};
        case TuneKey::fuel:
            // A full tank lasts this many ticks, each fuelUpgrade[level] seconds apart.
            return {Scaled(car.fuelUpgrade, kFullTank / kFuelPerTick), " s", "txt-effect-fuel"};
        case TuneKey::speed:
            return {Scaled(car.speedUpgrade, kKmhPerMs), " km/h", "txt-effect-speed"};
        case TuneKey::nitro:
            break;
    }
    return {{}, "", "txt-effect-nitro"};
}

}  // namespace content
