// The car and stage carousels of the home screen's first two tabs: a strip of cards in a scroll
// view ("CarStrip", "StageStrip") over a one-row grid, one card per car ("CarItem" + id) and per
// stage ("StageItem" + id) of the catalog. A card shows the picture, the name and, while
// locked, a padlock with the price (the price label's number is the price); the selected one
// wears a tick.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

class SelectionWatch;

/// Builds the car carousel into panel; the selection badges go to watch.
void BuildCarCarousel(engine::GameObject* panel, SelectionWatch& watch);
/// Builds the stage carousel into panel; the selection badges go to watch.
void BuildStageCarousel(engine::GameObject* panel, SelectionWatch& watch);

}  // namespace content
