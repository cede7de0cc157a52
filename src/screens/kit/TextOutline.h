// A dark outline or a drop shadow round a label, so it reads over sky and ground alike: copies
// of the label drawn just before it, a little offset. The copies follow the label's text,
// enabled flag, scale and active state.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace kit {

class TextOutline : public engine::Component {
  public:
    /// The label outlined (on the same object).
    engine::Weak<engine::Text> label;
    /// The copies drawn under it.
    std::vector<engine::Weak<engine::Text>> copies;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void ShowCopies(bool shown);
};

}  // namespace kit
