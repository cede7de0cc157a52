// What the result screens ("Prefabs/UIScreens/Win" and "GameOver") share on their panel: the
// line saying how the run ended, the dark rows with an icon, a caption and a gold number, and
// the replay, watch and home buttons.
#pragma once

#include <string>

#include "engine/ui/UiSprite.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GameOver;

namespace content {

/// How the run ended, on one line between the title and the first row of panel.
engine::Text* MakeRunEndLine(engine::GameObject* panel);

/// A dark row of panel at height y with an icon, a caption (a language tag) and a gold number;
/// without a caption the number takes the row. Returns the number's label, named valueName.
/// The row is width wide, its centre x from the panel's.
engine::Text* MakeResultRow(engine::GameObject* panel, const std::string& name,
                            const std::string& caption, const engine::UiSprite& icon, float y,
                            const std::string& valueName, float x = 0, float width = 480);

/// Where the results sit on a panel: the rows on the left, the run's coins on the right.
inline constexpr float kResultRowsX = -205;
inline constexpr float kResultRowsWidth = 390;
inline constexpr float kResultRowY[] = {-164, -226, -288};

/// Under the first row of results (made by each screen), bound to screen: the best and the
/// targets rows, and on the right the box of the run's coins: a line for each source that paid
/// (distance targets, air time, flips, coins on the road, the win award) and their sum under a
/// rule.
void MakeRunResults(engine::GameObject* panel, GameOver* screen);

/// Replay, watch and home in a row at the bottom of panel, bound to screen; returns the replay
/// button, the screen's main action.
engine::Button* MakeResultButtons(engine::GameObject* panel, GameOver* screen);

}  // namespace content
