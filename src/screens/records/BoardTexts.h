// What the records screens share: the boards service of the locator, and the texts they set
// from a board (a rank, a distance, the age of a kept copy, a name in the glyphs the fonts
// have).
#pragma once

#include <string>

class RecordBoards;

namespace engine {
class Text;
}

namespace board_texts {

/// The locator's boards (its stand-in without the game server's services); null without a
/// locator.
RecordBoards* Boards();
/// "#3".
std::string RankText(int rank);
/// "1234 m" (whole metres, as the race shows them).
std::string DistanceText(float metres);
/// How old a copy fetched at fetchedAt is at now, in the current language ("5 min", "3 h").
std::string AgeText(long long fetchedAt, long long now);
/// Sets name in label, each character no font of the label has replaced by "?".
void SetName(engine::Text* label, const std::string& name);

}  // namespace board_texts
