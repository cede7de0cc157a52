// A coin counter: shows the balance when it is enabled and bounces to the new balance each time
// the balance changes; coins coming in (a video's reward) count up to it, so the player sees
// them arrive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class OrvCoinUI : public engine::Component {
  public:
    /// The label that shows the balance.
    engine::Weak<engine::Text> lblCoin;

    /// Writes the balance: at once, or (isAnim) when the label's short bounce has peaked.
    void RefreshCoin(bool isAnim);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnCoinChange();
    void WriteCoin();
    int shown_ = 0;  // the balance the label shows, or counts up to
};
