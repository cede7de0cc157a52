// The player's rank on a stage (over every car), on the stage's card of the home screen: a
// small gold tag "#3" that is shown only while the rank is known (the last submitted run's
// answer or the kept board). Its stage's board is fetched when the card is shown and the copy
// is not from this run of the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StageRankTag : public engine::Component {
  public:
    /// The stage of the card.
    int stage = 0;
    /// The tag (shown with a rank) and its label.
    engine::Weak<engine::GameObject> tag;
    engine::Weak<engine::Text> lblRank;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the rank known now.
    void OnBoardsChanged();
};

/// The player's rank on the stage being raced, on the lost and win screens ("RANK #3"): the
/// rank the server gave the run just sent when it has answered, otherwise the one known; the
/// label is hidden while none is.
class RunRankLine : public engine::Component {
  public:
    engine::Weak<engine::Text> lblRank;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the rank known now.
    void OnBoardsChanged();
};
