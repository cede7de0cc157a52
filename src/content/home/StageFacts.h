// The player's record on a stage card: the best distance any car has driven on the stage and
// the level targets reached there out of the stage's targets. Read each time the card shows,
// so a card opened after a race shows that race.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace content {

class StageFacts : public engine::Component {
  public:
    /// The stage of the card.
    int stageId = 0;
    /// The best distance, "1234 m" ("0 m" before a first run).
    engine::Weak<engine::Text> lblBest;
    /// The targets reached, "2/5".
    engine::Weak<engine::Text> lblTargets;

    /// Writes the two labels from the stored records now.
    void Refresh();

    void OnEnable() override { Refresh(); }
};

/// The best distance in whole metres that any car of the catalog has driven on stage.
int BestOnStage(int stageId);
/// "reached/targets" for stage, reached capped at the stage's number of targets.
std::string TargetsReached(int stageId);

}  // namespace content
