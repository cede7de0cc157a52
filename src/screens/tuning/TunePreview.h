// What the next level of a tuning row changes, as the player reads it ("Top speed 50 → 53
// km/h"; at the top level only the value reached), and the short effect that rises from the
// row when a level is bought ("Top speed +3 km/h"). The row's measure by level is handed in
// each time the panel opens; the nitro row, with no measure, counts its charges.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace kit {
class RisingNote;
}

class OrvTuneItem;

class TunePreview : public engine::Component {
  public:
    /// The row shown.
    engine::Weak<OrvTuneItem> row;
    /// The row's measure by level, level 0 first, in the unit shown; empty: the level itself.
    std::vector<float> values;
    /// Written after each number: " km/h", " s", "%" or nothing.
    std::string unit;
    /// Tag of the measure's name ("txt-effect-speed").
    std::string nameTag;
    /// The "before → after" line.
    engine::Weak<engine::Text> lblPreview;
    /// The effect shown when a level is bought.
    engine::Weak<kit::RisingNote> effect;

    /// The line for level of a row with top levels: "Name before → after" or "Name value".
    std::string PreviewText(int level, int top) const;
    /// The effect of buying level from level − 1: "Name +change".
    std::string EffectText(int level) const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    float ValueAt(int level) const;
    std::string Name() const;
    int shownCar_ = -1, shownLevel_ = -1, shownTop_ = -1;
    std::vector<float> shownValues_;
    std::string shownLanguage_;
};
