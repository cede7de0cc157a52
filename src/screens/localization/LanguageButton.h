// One button of the language screen: the language's name, a check mark and a yellow name on
// the language in use, and a press that switches the game to its language.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct Langauge;

class LanguageButton : public engine::Component {
  public:
    /// The name's tint on the language in use.
    static constexpr engine::Color kSelectedColor{1, 0.9215686f, 0.0156863f, 1};

    /// The button (of the same object).
    engine::Weak<engine::Button> btnLanguage;
    /// The code SetLanguage gets.
    std::string LanguageCode;
    /// The check mark.
    engine::Weak<engine::Image> checkMarkImage;
    /// The language's name.
    engine::Weak<engine::Text> txtLanguageName;

    /// Takes the code and the name of lang.
    void SetLangugaeDetail(const Langauge& lang);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPress();
    void OnLanguageChanged(std::string code);
    void ShowCheckMark(bool shown);
    int pressListener_ = -1;
};
