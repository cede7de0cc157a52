// The language screen "SelectLanguage": one button per offered language in a scrolled grid,
// the language in use scrolled into view, and a close button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
struct Langauge;

class SelectLanguage : public engine::Component {
  public:
    /// The resource path of the language button copied for each language.
    std::string LangaugeButtonTemplate = "Prefabs/UI/LanguageButton";
    /// The scrolled content the buttons go into.
    engine::Weak<engine::RectTransform> langaugeSelectionContent;
    /// The scroll view.
    engine::Weak<engine::ScrollRect> scroll;
    /// The grid layout of the content (cell size, spacing, a fixed column count).
    engine::Weak<engine::GridLayoutGroup> grid;

    /// One button per offered language, in the list's order; the language in use is scrolled to.
    void CreateLanguageList();
    /// A copy of the button template named "btn-" + the language's name, under the content.
    engine::GameObject* CreateLanguageButton(const Langauge& language);
    /// Makes the content tall enough for count entries: every row, the last one partly filled
    /// included.
    void ResizeContentGrid(int count);
    /// Scrolls to the row of language.
    void SearchAndGoto(const Langauge& language);
    /// Scrolls content so that row index (rows of height canvas units) is at the top, over
    /// 0.1 s when animate; nothing for an index outside the content's children.
    void SetPosition(engine::ScrollRect* view, engine::RectTransform* content, float height,
                     int index, bool animate);
    /// The close button: the click, the short bounce, then the back-key rule of the stack.
    void OnCloseButtonPressed(engine::GameObject* button);

    void Start() override;
};
