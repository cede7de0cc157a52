// Small parts of the home screens' look that only follow the game's state: the badges and the
// labels that show the selected car and stage (and the best distance of the pair), the level
// pips of a tuning row, and the turning ring of the waiting panel. They read, never write.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LocalizedText;
class OrvTuneItem;

namespace content {

/// Shows which car and stage are selected: a badge on each entry, the cars' and stages' names
/// and the best distance of the pair. The selection is read once a frame.
class SelectionWatch : public engine::Component {
  public:
    /// The "selected" badge of each car entry, by car id.
    std::vector<std::pair<int, engine::Weak<engine::GameObject>>> carBadges;
    /// The "selected" badge of each stage entry, by stage id.
    std::vector<std::pair<int, engine::Weak<engine::GameObject>>> stageBadges;
    /// Labels that show the selected car's name ("txt-car-" + id).
    std::vector<engine::Weak<LocalizedText>> carNames;
    /// Labels that show the selected stage's name ("txt-stage-" + id).
    std::vector<engine::Weak<LocalizedText>> stageNames;
    /// The best distance of the selected car on the selected stage, "1234 m".
    engine::Weak<engine::Text> lblBest;

    void OnEnable() override;
    void Update() override;

  private:
    void Show(int car, int stage);
    int shownCar_ = -1, shownStage_ = -1;
    float shownBest_ = -1;
};

/// The level of a tuning row as a bar of pips, one per level the row can reach.
class TuneLevelPips : public engine::Component {
  public:
    /// The row shown.
    engine::Weak<OrvTuneItem> row;
    /// The pips, left to right (as many as the most levels of any row).
    std::vector<engine::Weak<engine::Image>> pips;
    /// Colour of a reached and of a missing level.
    engine::Color on, off;

    void LateUpdate() override;

  private:
    int shownLevel_ = -1, shownTop_ = -1;
};

/// Keeps a label's text on one line inside its box in every language: when the text changes,
/// the font shrinks from its own size down to minSize until the line fits (outline and shadow
/// copies follow). Text that does not fit even then is left at minSize.
class FitText : public engine::Component {
  public:
    /// The label fitted (on the same object).
    engine::Weak<engine::Text> label;
    /// The size the label is drawn at when its text fits, canvas units.
    int maxSize = 24;
    /// The smallest size it shrinks to, canvas units.
    int minSize = 14;

    /// Fits the label's current text now.
    void Fit();

    void LateUpdate() override;

  private:
    std::string fitted_;
    bool done_ = false;
};

/// Makes label keep its text on one line, shrinking to fit its box (down to minSize).
engine::Text* FitOneLine(engine::Text* label, int minSize = 14);
/// The same for the caption of a button made by the kit.
void FitCaption(engine::Button* button, int minSize = 18);

/// Scales its object down, about its centre, when its parent is less than minHeight high, so a
/// layout made for minHeight fits a shorter screen whole; at minHeight or more it fills the
/// parent at full size.
class FitToHeight : public engine::Component {
  public:
    /// The height the layout needs, canvas units.
    float minHeight = 620;

    /// Fits the object to its parent now.
    void Fit();

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

/// The purchase popup's bottom row: BUY in the middle, or on the left while the coins-for-a-video
/// button shows beside it.
class BuyRowLayout : public engine::Component {
  public:
    /// The buy button's rectangle.
    engine::Weak<engine::RectTransform> buy;
    /// The video button; BUY makes room while it is shown.
    engine::Weak<engine::GameObject> video;
    /// BUY's centre while the video button shows, canvas units from the row's middle.
    float pairedX = -135;

    void LateUpdate() override;
};

/// Turns its object round at a steady pace on real time (the waiting panel's ring).
class Spinner : public engine::Component {
  public:
    /// Degrees per second, clockwise.
    float speed = 300;

    void Update() override;
};

}  // namespace content
