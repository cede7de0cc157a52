// The home screen's RECORDS tab ("RecordsPanel"): the top ten of the selected stage in two
// columns of five ("Place1".."Place10"), the player's place beside them, the record of the
// selected car with "BtnRaceRecord", and the state line; and the rank tag of a stage card
// ("RankTag").
#pragma once

namespace engine {
class GameObject;
}

class HomeScreen;

namespace content {

/// Builds the tab's content into panel (the tab panel, 1060 x 300); the race starts on home.
void BuildRecordsPanel(engine::GameObject* panel, HomeScreen* home);
/// Puts the player's rank on the stage into a corner of the stage's card.
void AddStageRankTag(engine::GameObject* card, int stage);

}  // namespace content
