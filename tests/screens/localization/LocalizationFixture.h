// A scene with stored settings in a temporary folder, a chosen system language and the
// shipped language files, or, when a test asks for it, an asset folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/services.h"
#include "screens/localization/LocalizationManager.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace testing_support {

/// Sets an environment variable while it lives (unset when value is empty).
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        if (value.empty()) {
            unsetenv(name_.c_str());
        } else {
            setenv(name_.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

class LocalizationFixture : public ::testing::Test {
  protected:
    TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    platform::Services services{(dir.path() / "data").string(), true};
    engine::Engine engine;
    std::optional<platform::SystemLanguageOverride> systemLanguage{"English"};
    std::optional<ScopedEnv> assets{std::in_place, "HILLDASH_ASSETS",
                                    std::string(HD_SOURCE_DIR) + "/assets"};
    std::vector<std::string> announced;

    static inline LocalizationFixture* current = nullptr;
    static void OnLanguageChanged(std::string code) { current->announced.push_back(code); }

    void SetUp() override {
        current = this;
        LocalizationManager::OnLanguageChangedEvent.Add(&LocalizationFixture::OnLanguageChanged);
        engine.RegisterScene("Menu", [](engine::Engine&) {});
        engine.LoadSceneNow("Menu");
    }
    void TearDown() override {
        LocalizationManager::OnLanguageChangedEvent.Remove(&LocalizationFixture::OnLanguageChanged);
        current = nullptr;
    }

    /// The device reports this system language from now on.
    void SystemLanguage(const std::string& name) {
        systemLanguage.reset();
        systemLanguage.emplace(name);
    }
    /// Language files come from a folder of this test; returns the lang/ folder in it.
    std::filesystem::path OwnAssets() {
        const std::filesystem::path lang = dir.path() / "assets" / "lang";
        std::filesystem::create_directories(lang);
        assets.emplace("HILLDASH_ASSETS", (dir.path() / "assets").string());
        return lang;
    }
    /// Writes assets/lang/<resource>.xml in the test's own asset folder.
    void WriteLanguageFile(const std::string& resource, const std::string& xml) {
        WriteText((OwnAssets() / (resource + ".xml")).string(), xml);
    }
    /// The scene's manager, created on first use like the screens do.
    LocalizationManager& manager() { return *LocalizationManager::Instance(); }
    /// Loads a fresh copy of the scene, as a scene change does.
    void ReloadScene() { engine.LoadSceneNow("Menu"); }
    std::string Text(const std::string& tag) { return manager().GetLocalizedTextForTag(tag); }
};

/// A language file whose entries are the given XML fragment.
inline std::string Resources(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>\n" + entries +
           "\n</Resources>\n";
}

}  // namespace testing_support
