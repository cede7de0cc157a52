// A bar of the heads-up display (the fuel gauge, the distance bar) over the engine's slider,
// with decorations that switch with the value: the "off" items show while the value is above
// their threshold, the "on" items while it is at or below it (the fuel gauge turns red at 20 %).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

/// A decoration of a bar and its threshold.
struct SlidOff {
    engine::Weak<engine::GameObject> go;  ///< the decoration
    float offValue = 0;                   ///< threshold, percent of the bar's maximum
};

class OrvSliderUI : public engine::Component {
  public:
    /// The slider that draws the bar.
    engine::Weak<engine::Slider> slider;
    /// Shown while the value is above their threshold.
    std::vector<SlidOff> sliderOff;
    /// Shown while the value is at or below their threshold.
    std::vector<SlidOff> sliderOn;

    /// The slider's value (0 without a slider).
    float value() const;
    /// Sets the slider's value and switches the decorations for it.
    void value(float v);
    /// The slider's maximum (0 without a slider).
    float maxValue() const;
    /// Sets the slider's maximum.
    void maxValue(float v);

  private:
    float Threshold(const SlidOff& item) const { return item.offValue * maxValue() / 100; }
};
