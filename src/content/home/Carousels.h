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

class PictureQueue;
class SelectionWatch;

/// Builds the car carousel into panel; the selection badges go to watch, the cards' pictures
/// to pictures (the selected car's is painted at once).
void BuildCarCarousel(engine::GameObject* panel, SelectionWatch& watch, PictureQueue& pictures);
/// Builds the stage carousel into panel; the selection badges go to watch, the pictures to
/// pictures.
void BuildStageCarousel(engine::GameObject* panel, SelectionWatch& watch, PictureQueue& pictures);

}  // namespace content
