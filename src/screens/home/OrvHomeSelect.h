// The home screen's tab bar: one tab button and one panel per tab (cars, stages, tuning), with
// a cover over every tab button that is not the current one, and the picture of the selected
// car, which follows every change of the car selection.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class OrvHomeSelect : public engine::Component {
  public:
    /// The tab panels in tab order.
    std::vector<engine::Weak<engine::GameObject>> panels;
    /// The tab buttons, one per panel, same order.
    std::vector<engine::Weak<engine::Button>> buttons;
    /// One cover per tab, shown on every tab that is not the current one.
    std::vector<engine::Weak<engine::GameObject>> covers;
    /// One picture per car, by car id.
    std::vector<engine::UiSprite> sprCarSelected;
    /// The image that shows the selected car.
    engine::Weak<engine::Image> imgCarSelected;
    /// Index of the shown panel.
    int currentPanel = 0;

    /// Shows the current panel and its tab, hides the others and covers their tabs.
    void ShowCurrentPanel();
    /// A tab button: after the bounce, its panel becomes the current one.
    void OnPanelSelect(engine::GameObject* button);
    /// Shows car id's picture.
    void OnCarSelect(int id);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
