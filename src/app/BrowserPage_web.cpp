// The page around the game in the browser (see BrowserPage.h and web/page.js).
#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

#include "app/BrowserPage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "screens/localization/LocalizationManager.h"

// The page's "turn your phone" hint says text.
EM_JS(void, hd_page_set_turn_hint, (const char* text), {
    if (Module["setTurnHint"]) Module["setTurnHint"](UTF8ToString(text));
});

// True while the page shows the hint over the game (a phone held upright).
EM_JS(int, hd_page_shows_turn_hint, (),
      { return Module["showsTurnHint"] && Module["showsTurnHint"]() ? 1 : 0; });

EM_JS(double, hd_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });

namespace app {

namespace {

constexpr const char* kTurnHintTag = "txt-turn-phone";

class BrowserPage : public engine::EngineModule {
  public:
    explicit BrowserPage(engine::Engine& engine) : engine_(engine) { current_ = this; }
    ~BrowserPage() override { current_ = nullptr; }

    static BrowserPage* current() { return current_; }

    void PollEvents(engine::Engine& engine) override {
        SayTurnHint();
        HideBehindTurnHint(engine);
    }

    // Where the topmost active element called name sits, as "x y" in the page's pixels from
    // the canvas's top left; "" when there is none.
    std::string ElementCenter(const std::string& name) const {
        engine::UiModule* ui = engine_.GetModule<engine::UiModule>();
        engine::GameObject* element = ui ? ui->FindElement(name) : nullptr;
        auto* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return "";
        const engine::Vec2 pixels = rect->ScreenCenter();
        const double ratio = hd_page_pixel_ratio();
        return std::to_string(pixels.x / ratio) + " " + std::to_string(pixels.y / ratio);
    }

    // The page's player closes the game (a test ends its run): the run ends as Quit ends it.
    void EndRun() { engine_.Quit(); }

  private:
    // The hint follows the language: each scene's manager may bring another.
    void SayTurnHint() {
        const LocalizationManager* texts = LocalizationManager::InstanceIfAny();
        if (!texts || texts->currentLangCode == hintLanguage_) return;
        hintLanguage_ = texts->currentLangCode;
        hd_page_set_turn_hint(texts->GetLocalizedTextForTag(kTurnHintTag).c_str());
    }

    void HideBehindTurnHint(engine::Engine& engine) {
        const bool hidden = hd_page_shows_turn_hint() != 0;
        if (hidden == hiddenByHint_) return;
        hiddenByHint_ = hidden;
        if (engine::Input* input = engine::Input::Of(engine)) {
            using Type = engine::WindowEvent::Type;
            input->InjectWindowEvent({hidden ? Type::Hidden : Type::Shown, 0, 0});
        }
    }

    engine::Engine& engine_;
    std::string hintLanguage_;
    bool hiddenByHint_ = false;
    static inline BrowserPage* current_ = nullptr;
};

}  // namespace

void InstallBrowserPage(engine::Engine& engine) {
    engine.AddModule<BrowserPage>(engine);
}

}  // namespace app

// The page's tests ask where an element is (see page.js's elementCenter).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hd_element_center(const char* name) {
    static std::string answer;
    const app::BrowserPage* page = app::BrowserPage::current();
    answer = page && name ? page->ElementCenter(name) : "";
    return answer.c_str();
}

// The page ends the run (see page.js's endRun): what the run leaves behind is written as at
// any other end.
extern "C" EMSCRIPTEN_KEEPALIVE void hd_end_run() {
    if (app::BrowserPage* page = app::BrowserPage::current()) page->EndRun();
}
