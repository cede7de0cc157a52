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
engine::Text* MakeResultRow(engine::GameObject* panel, const std::string& name,
                            const std::string& caption, const engine::UiSprite& icon, float y,
                            const std::string& valueName);

/// Replay, watch and home in a row at the bottom of panel, bound to screen; returns the replay
/// button, the screen's main action.
engine::Button* MakeResultButtons(engine::GameObject* panel, GameOver* screen);

}  // namespace content
