/*
 * Keeps the rank labels of a stage card and of the lost and win screens in step with the record
 * boards. Both components listen to the shared boards-changed event from enable to disable and
 * look the player's rank up again each time it is raised. Only the card's tag requests a board;
 * the run line shows whatever is known.
 */
#include "screens/records/StageRankTag.h"

#include "base/RecordBoards.h"
#include "data/OrvGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/records/BoardTexts.h"

using board_texts::Boards;

void StageRankTag::OnEnable() {
    RecordBoards::onBoardsChanged.Add(this, &StageRankTag::OnBoardsChanged);
    if (RecordBoards* boards = Boards()) {
        const auto copy = boards->Board(stage, RecordBoards::kAllCars);
        // A copy that is not fresh still supplies the rank below while its replacement is
        // requested.
        if (!copy || !copy->fresh) boards->Refresh(stage, RecordBoards::kAllCars);
    }
    // The event reports later changes only, so what is known already is drawn here.
    OnBoardsChanged();
}

void StageRankTag::OnDisable() {
    RecordBoards::onBoardsChanged.Remove(this, &StageRankTag::OnBoardsChanged);
}

void StageRankTag::OnBoardsChanged() {
    RecordBoards* boards = Boards();
    const auto rank = boards ? boards->StageRank(stage) : std::nullopt;
    if (tag) tag->SetActive(rank.has_value());
    if (rank && lblRank) lblRank->text = board_texts::RankText(*rank);
}

void RunRankLine::OnEnable() {
    RecordBoards::onBoardsChanged.Add(this, &RunRankLine::OnBoardsChanged);
    OnBoardsChanged();
}

void RunRankLine::OnDisable() {
    RecordBoards::onBoardsChanged.Remove(this, &RunRankLine::OnBoardsChanged);
}

void RunRankLine::OnBoardsChanged() {
    RecordBoards* boards = Boards();
    // The race is the selected stage's.
    const auto rank =
        boards ? boards->StageRank(OrvGameData::Instance()->stageSelect()) : std::nullopt;
    if (!lblRank) return;
    lblRank->gameObject()->SetActive(rank.has_value());
    if (rank)
        lblRank->text = LocalizationManager::Instance()->GetLocalizedTextForTag("txt-rank") + " " +
                        board_texts::RankText(*rank);
}
