// The RECORDS tab of the home screen: the top ten of the selected stage's board over every
// car and the player's place there, the record of the selected car on that stage with the
// button that races its ghost, and one line of state: the age of the copy shown when it was
// not fetched in this run of the game (offline), a fetch under way, a board never fetched, or
// why a record could not be raced. Logged out, the place says to log in. The boards are
// fetched afresh each time the tab opens or the selection changes, unless they were already
// in this run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class HomeScreen;
struct RecordRaceAnswer;

class RecordsPanel : public engine::Component {
  public:
    /// One line of the top ten.
    struct Place {
        engine::Weak<engine::GameObject> row;
        engine::Weak<engine::Text> rank, name, distance;
    };
    /// The top ten, best first.
    std::vector<Place> places;
    /// The player's place ("#12  3500 m") and what stands in for it (log in, no run yet).
    engine::Weak<engine::Text> lblYou, lblYouNote;
    /// The state line under the places.
    engine::Weak<engine::Text> lblStatus;
    /// The record of the selected car on the stage.
    engine::Weak<engine::Text> lblCarRecord;
    /// Races the ghost of that record ("BtnRaceRecord").
    engine::Weak<engine::Button> btnRaceRecord;
    /// The home screen that starts the race.
    engine::Weak<HomeScreen> home;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The race-the-record button: fetches the record, makes its ghost, then starts the race.
    void OnRaceRecordPressed(engine::GameObject* button);
    /// A board or a rank changed: shown again in this frame's update.
    void OnBoardsChanged() { dirty_ = true; }

  private:
    void FetchStale(int stage, int car);
    void Show();
    void ShowPlaces(int stage);
    void ShowYou(int stage);
    void ShowCarRecord(int stage, int car);
    void ShowStatus(int stage, int car);
    void Answered(int stage, int car, const RecordRaceAnswer& answer);

    int shownStage_ = -1, shownCar_ = -1;
    bool dirty_ = true;
    bool preparing_ = false;
    std::string messageTag_;  // why the last race of a record did not start
};
