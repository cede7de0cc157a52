// Builds every screen of the game in a language and reads back each visible label: its text,
// its tag, how it fits its box and which of its characters no font can draw. The screens: the
// loading scene, "Home", a race of stage 0 with its banners showing, and every screen template
// under "Prefabs/UIScreens/" opened over that race, plus the no-internet dialog.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "base/OrvGameSystem.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "platform/services.h"
#include "race/GameOver.h"
#include "race/OrvCounterManager.h"
#include "screens/home/OrvHomeSelect.h"
#include "screens/kit/TextOutline.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/localization/LocalizedText.h"
#include "screens/stack/StackManager.h"
#include "support/TempDir.h"

namespace testing_support {

/// The eleven language codes the game offers.
inline const char* const kLanguageCodes[] = {"EN", "FR", "DE", "IT", "JA", "KO",
                                             "PT", "RU", "ES", "SV", "TR"};

/// One visible label as a screen shows it.
struct SeenLabel {
    std::string text;
    std::string tag;            ///< "" when the label has no LocalizedText
    bool untranslated = false;  ///< marked as the same in every language on purpose
    engine::Vec2 box;           ///< its rectangle, canvas units
    engine::Text::Fit fit;
    std::u32string missing;  ///< characters no font has
};

/// Labels by screen ("Home", "Level0/Paused") and object path.
using SeenScreens = std::map<std::string, std::map<std::string, SeenLabel>>;

/// Every "text" of a shipped language file.
inline std::set<std::string> FileTexts(const std::string& code) {
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pugi::xml_document doc;
    doc.load_file((std::string(HD_SOURCE_DIR) + "/assets/lang/strings-" + lower + ".xml").c_str());
    std::set<std::string> texts;
    for (const pugi::xpath_node& hit : doc.select_nodes("//string"))
        texts.insert(hit.node().attribute("text").value());
    return texts;
}

class ScreenWalk : public ::testing::Test {
  protected:
    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{dir.path().string(), true};
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(60)};
    app::Runner runner{engine, {}, {}};

    void SetUp() override {
        app::Options options;
        options.headless = true;
        content::RegisterContent(engine);
        app::InstallModules(engine, options, runner.hooks());
        app::InstallReplays(engine);  // the end screens' watch button, as the game has it
    }

    engine::FontLibrary& fonts() { return engine::UiModule::Of(engine)->fonts(); }

    /// Every screen of the game in the language code.
    SeenScreens Walk(const std::string& code) {
        platform::Prefs().SetString("currentLangCode", code);
        SeenScreens seen;
        engine.LoadSceneNow("Loading");  // read before its first frame moves on
        seen["Loading"] = Labels();
        engine.LoadSceneNow("Home");
        Frames(5);
        seen["Home"] = Labels();
        seen["Home/Records"] = ShownTab(3, "RecordsPanel");
        engine.LoadSceneNow("Level0");
        Frames(5);
        ShowRaceBanners();
        Frames(30);
        seen["Level0"] = Labels();
        for (const std::string& path : engine.TemplatePaths()) {
            const std::string prefix = "Prefabs/UIScreens/";
            if (path.rfind(prefix, 0) != 0) continue;
            const std::string name = path.substr(prefix.size());
            seen["Level0/" + name] = OpenedScreen(name);
        }
        OrvGameSystem::Instance()->ShowNoInternet();
        Frames(2);
        seen["Level0/MessageDialog"] = Labels("MessageDialog");
        return seen;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

  private:
    // The labels of one tab of the home screen (never fetched: this walk is offline).
    std::map<std::string, SeenLabel> ShownTab(int tab, const std::string& panel) {
        auto* select = engine.FindObjectOfType<OrvHomeSelect>();
        if (!select) return {};
        select->currentPanel = tab;
        select->ShowCurrentPanel();
        Frames(5);
        auto labels = Labels(panel);
        select->currentPanel = 0;
        select->ShowCurrentPanel();
        Frames(2);
        return labels;
    }

    // The banners the race writes by code, with long texts: they must fit as well.
    void ShowRaceBanners() {
        auto* counters = engine.FindObjectOfType<OrvCounterManager>();
        if (!counters) return;
        counters->ShowAirCounter(12);
        counters->ShowFlipCounter(
            LocalizationManager::Instance()->GetLocalizedTextForTag("txt-flip-back"));
        counters->ShowNewRecord();
        counters->ShowLevelTarget(3, 12000);
        counters->ShowFuelLow();
    }

    std::map<std::string, SeenLabel> OpenedScreen(const std::string& name) {
        engine::GameObject* screen = StackManager::Instance()->SpawnUIScreen(name, true);
        if (!screen) return {};
        if (auto* result = screen->GetComponent<GameOver>()) {
            result->SetLevelScore(12345, 67890);
            result->ShowRunEnd("txt-end-roof", true);
            result->ShowResult(LongestResult());
        }
        Frames(40);  // opened, its lists filled, its animations played
        auto labels = Labels(name);
        engine.Destroy(screen);
        StackManager::Instance()->PopWindow();
        Frames(2);
        return labels;
    }

    // Every line of the run's coins at its widest.
    static RunResult LongestResult() {
        RunResult result;
        for (CoinSource source : kCoinSources) result.earnings.Add(source, 888888);
        result.targetsReached = 10;
        result.targetCount = 10;
        result.targetsThisRun = 10;
        return result;
    }

    static std::string PathOf(const engine::GameObject* object) {
        std::string path = object->name;
        for (const engine::GameObject* p = object->parent(); p; p = p->parent())
            path = p->name + "/" + path;
        return path;
    }

    // The visible labels, all of them or those whose path contains under.
    std::map<std::string, SeenLabel> Labels(const std::string& under = "") {
        std::set<const engine::Text*> outlines;
        for (auto* outline : engine.FindObjectsOfType<kit::TextOutline>())
            for (const auto& copy : outline->copies) outlines.insert(copy.get());
        std::map<std::string, SeenLabel> labels;
        for (engine::Text* text : engine.FindObjectsOfType<engine::Text>()) {
            if (!text->isActiveAndEnabled() || outlines.contains(text)) continue;
            const auto* localized = text->GetComponent<LocalizedText>();
            // An empty label counts when it has a tag: the tag may name nothing.
            if (text->text.empty() && !localized) continue;
            const std::string path = PathOf(text->gameObject());
            if (path.find(under) == std::string::npos) continue;
            SeenLabel& seen = labels[path];
            seen.text = text->text;
            if (localized) seen.tag = localized->txtTag;
            seen.untranslated = text->GetComponent<UntranslatedText>() != nullptr;
            if (auto* rect = text->GetComponent<engine::RectTransform>()) seen.box = rect->size();
            seen.fit = text->Fitted();
            seen.missing = fonts().MissingGlyphs(seen.fit.request.text);
        }
        return labels;
    }
};

}  // namespace testing_support
