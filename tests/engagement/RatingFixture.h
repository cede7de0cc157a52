// The real home scene with its rating counter and the real rating screen, over stored
// settings in a temporary folder, in English. Buttons are pressed through the screen's own
// operations and the simulated clock is stepped past the bobble.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "MailLink.h"
#include "content/Content.h"
#include "engagement/OrvRatingService.h"
#include "engagement/RateSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/InputManager.h"
#include "screens/stack/StackManager.h"
#include "support/TempDir.h"

namespace engagementtest {

class RatingFixture : public ::testing::Test {
  protected:
    using Handler = void (OrvRatingService::*)(engine::GameObject*);

    testing_support::TempDir dir;
    // Before the engine: the services outlive it, for the OnDisable/OnDestroy at teardown.
    std::optional<platform::Services> services;
    engine::Engine engine;
    platform::SystemLanguageOverride english{"English"};
    platform::LogCapture log;

    void SetUp() override {
        Network(false);
        content::RegisterContent(engine);
    }
    /// Services for this run; online reports internet reachability.
    void Network(bool online) {
        services.reset();
        services.emplace(dir.path().string(), !online);
    }
    platform::Settings& prefs() { return services->settings(); }

    /// One load of the home scene and its first frames.
    void VisitHome() {
        engine.LoadSceneNow("Home");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60))); }

    std::string Top() {
        engine::GameObject* top = StackManager::Instance()->PeekWindow();
        return top ? top->name : "";
    }
    engine::GameObject* Popup() {
        engine::GameObject* top = StackManager::Instance()->PeekWindow();
        return top && top->name == "RateSystem" ? top : nullptr;
    }
    OrvRatingService& Service() {
        engine::GameObject* popup = Popup();
        EXPECT_TRUE(popup) << "the rating screen is not on top";
        return *popup->GetComponentInChildren<OrvRatingService>(true);
    }
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root || root->name == name) return root;
        for (engine::GameObject* child : root->children())
            if (engine::GameObject* hit = Find(child, name)) return hit;
        return nullptr;
    }
    engine::GameObject* Element(const std::string& name) {
        engine::GameObject* element = Find(Popup(), name);
        EXPECT_TRUE(element) << name;
        return element;
    }
    /// Opens the rating screen the way the settings button does, and lets it settle.
    void OpenFromSettings() {
        RateSystem::ShowRate();
        Seconds(0.3);
    }
    /// A home visit that does not ask, then the rating screen from the settings.
    void OpenOverHome() {
        VisitHome();
        OpenFromSettings();
    }
    /// Presses the named button through handler and waits for the bobble to call back.
    void Press(Handler handler, const std::string& name) {
        (Service().*handler)(Element(name));
        Seconds(0.4);
    }
    bool Shown(const engine::Weak<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    std::string Tag(const std::string& tag) {
        return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
    }
    std::optional<MailLink> Mail() { return LastMail(log.lines()); }
};

}  // namespace engagementtest
