/*
 * Shows the leading places, the player's own place and the car's record for the selected stage and
 * car, and starts a race against that record. Update compares the selection with the one last
 * shown on each frame; a change fetches stale boards and marks the panel dirty, and a dirty panel
 * is redrawn as a whole by Show. The Show methods read the boards service afresh and change no
 * state besides the widgets. A race request runs through preparing_, which is set on the press and
 * cleared by Answered.
 */
#include "screens/records/RecordsPanel.h"

#include "base/InputLocks.h"
#include "base/RecordBoards.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeScreen.h"
#include "screens/kit/Buttons.h"
#include "screens/localization/LocalizationExtention.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/records/BoardTexts.h"
#include "screens/stack/ButtonConvention.h"

using board_texts::Boards;

void RecordsPanel::OnEnable() {
    RecordBoards::onBoardsChanged.Add(this, &RecordsPanel::OnBoardsChanged);
    shownStage_ = shownCar_ = -1;  // fetched again when stale, and shown
}

void RecordsPanel::OnDisable() {
    RecordBoards::onBoardsChanged.Remove(this, &RecordsPanel::OnBoardsChanged);
}

void RecordsPanel::Update() {
    const OrvGameData& data = *OrvGameData::Instance();
    const int stage = data.stageSelect(), car = data.carSelect();
    // Also true on the first Update after OnEnable, which set both fields to -1.
    if (stage != shownStage_ || car != shownCar_) {
        shownStage_ = stage;
        shownCar_ = car;
        // The message answered a request for the earlier selection.
        messageTag_.clear();
        // Two boards are needed: the one for all cars feeds the places and the player's line, the
        // one for this car feeds the car's record.
        FetchStale(stage, RecordBoards::kAllCars);
        FetchStale(stage, car);
        dirty_ = true;
    }
    if (dirty_) Show();
}

void RecordsPanel::FetchStale(int stage, int car) {
    RecordBoards* boards = Boards();
    if (!boards) return;
    const auto copy = boards->Board(stage, car);
    // A stale copy is asked for again but stays on show until a newer one arrives.
    if (!copy || !copy->fresh) boards->Refresh(stage, car);
}

void RecordsPanel::Show() {
    // Cleared before drawing, so a mark set meanwhile leads to another Show instead of being lost.
    dirty_ = false;
    ShowPlaces(shownStage_);
    ShowYou(shownStage_);
    ShowCarRecord(shownStage_, shownCar_);
    ShowStatus(shownStage_, shownCar_);
}

void RecordsPanel::ShowPlaces(int stage) {
    RecordBoards* boards = Boards();
    const auto board = boards ? boards->Board(stage, RecordBoards::kAllCars) : std::nullopt;
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& place = places[i];
        // Rows beyond the board's entries are hidden, and without a board all of them are: with 3
        // entries, rows 0 to 2 show.
        const bool shown = board && i < board->top.size();
        if (place.row) place.row->SetActive(shown);
        if (!shown) continue;
        const BoardEntry& entry = board->top[i];
        if (place.rank) place.rank->text = board_texts::RankText(entry.rank);
        board_texts::SetName(place.name.get(), entry.name);
        if (place.distance) place.distance->text = board_texts::DistanceText(entry.distance);
    }
}

void RecordsPanel::ShowYou(int stage) {
    RecordBoards* boards = Boards();
    const auto board = boards ? boards->Board(stage, RecordBoards::kAllCars) : std::nullopt;
    // The dash remains only when there is no board at all. A player who is not signed in or has no
    // place gets a note instead, and a placed one a line such as "#12   1234 m".
    std::string you = "-", note;
    if (board && !board->signedIn) {
        note = "txt-records-login";
    } else if (board && board->you) {
        you = board_texts::RankText(board->you->rank) + "   " +
              board_texts::DistanceText(board->you->distance);
    } else if (board) {
        note = "txt-records-unplaced";
    }
    if (!note.empty()) you.clear();  // the note takes the place's line
    if (lblYou) lblYou->text = you;
    if (lblYouNote) {
        lblYouNote->gameObject()->SetActive(!note.empty());
        if (!note.empty()) LocalizationExtention::SetLocalizedTextForTag(lblYouNote.get(), note);
    }
}

void RecordsPanel::ShowCarRecord(int stage, int car) {
    RecordBoards* boards = Boards();
    const auto board = boards ? boards->Board(stage, car) : std::nullopt;
    const bool hasRecord = board && !board->top.empty();
    // Set ahead of the label check, so the button is right even on a panel without that label.
    kit::SetButtonAvailable(btnRaceRecord.get(), hasRecord && !preparing_);  // greyed when not
    if (!lblCarRecord) return;
    if (!hasRecord) {
        // An empty board means nobody has a record with this car; no board means none has been
        // fetched yet.
        LocalizationExtention::SetLocalizedTextForTag(
            lblCarRecord.get(), board ? "txt-records-no-record" : "txt-records-never");
        return;
    }
    const BoardEntry& record = board->top.front();
    const std::string text = LocalizationExtention::ReplaceSpecialTags(
        LocalizationManager::Instance()->GetLocalizedTextForTag("txt-records-car-record"),
        {{"[name]", record.name}, {"[m]", board_texts::DistanceText(record.distance)}});
    // The finished text goes through SetName because the record holder's name in it may have
    // characters the fonts lack.
    board_texts::SetName(lblCarRecord.get(), text);
}

void RecordsPanel::ShowStatus(int stage, int car) {
    if (!lblStatus) return;
    RecordBoards* boards = Boards();
    const auto board = boards ? boards->Board(stage, RecordBoards::kAllCars) : std::nullopt;
    const bool fetching =
        boards && (boards->Fetching(stage, RecordBoards::kAllCars) || boards->Fetching(stage, car));
    std::string tag;
    std::vector<SpecialTagReplacer> replacers;
    // The first case that holds wins: a race being prepared hides a message, a message hides
    // loading, and loading hides the age of a stale copy. A fresh board with entries leaves tag
    // empty, which hides the label.
    if (preparing_) {
        tag = "txt-records-preparing";
    } else if (!messageTag_.empty()) {
        tag = messageTag_;
    } else if (fetching) {
        tag = "txt-records-loading";
    } else if (!board) {
        tag = "txt-records-never";
    } else if (!board->fresh) {
        tag = "txt-records-age";
        // boards cannot be null here, since a board was found through it. The age is already
        // localised when it goes into the localised sentence.
        replacers.emplace_back("[age]", board_texts::AgeText(board->fetchedAt, boards->Now()));
    } else if (board->top.empty()) {
        tag = "txt-records-empty";
    }
    lblStatus->gameObject()->SetActive(!tag.empty());
    if (!tag.empty())
        LocalizationExtention::SetLocalizedTextForTag(lblStatus.get(), tag, replacers);
}

void RecordsPanel::OnRaceRecordPressed(engine::GameObject* button) {
    PressButton(button, input_locks::kStartRace, ButtonBounce::Short,
                [self = engine::Weak<RecordsPanel>(this)] {
                    RecordBoards* boards = Boards();
                    // The weak reference covers a panel destroyed before the callback runs, and
                    // preparing_ stops a second request while one is open.
                    if (!self || !boards || self->preparing_) return;
                    // Copied now, because the selection may change before the answer comes and
                    // Answered has to compare against what was asked for.
                    const int stage = self->shownStage_, car = self->shownCar_;
                    // Set before the request, so an answer that arrives within the call itself
                    // still ends with preparing_ cleared.
                    self->preparing_ = true;
                    self->messageTag_.clear();
                    self->dirty_ = true;
                    boards->RaceTheRecord(stage, car, [self, stage, car](RecordRaceAnswer answer) {
                        if (self) self->Answered(stage, car, answer);
                    });
                });
}

void RecordsPanel::Answered(int stage, int car, const RecordRaceAnswer& answer) {
    // Cleared for either outcome, so the redraw makes the button available again if there is a
    // record.
    preparing_ = false;
    dirty_ = true;
    if (!answer.ready) {
        // Stays in the status line until the selection changes, the panel is enabled again or the
        // button is pressed again.
        messageTag_ = answer.messageTag;
        return;
    }
    // The ghost is for the stage and car that were selected when it was asked for.
    const OrvGameData& data = *OrvGameData::Instance();
    // If car 1 was asked for and car 3 is selected by now, no race is loaded and the panel is only
    // redrawn.
    if (home && data.stageSelect() == stage && data.carSelect() == car) home->LoadGameMode(stage);
}
