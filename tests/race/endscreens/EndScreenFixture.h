// The shared stage with what the end screens need on top: input and tweens installed, so the
// back key works and the buttons bounce on real time; a Home scene to leave to; no distance
// bonuses; and an ad layer that is a recorder noting each request with the clocks of the
// moment.
#pragma once

#include <string>
#include <vector>

#include "base/AdAdapter.h"
#include "base/InterstitialPacing.h"
#include "base/OrvGameSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "screens/stack/GameController.h"
#include "support/RaceStageFixture.h"

namespace endscreens_test {

/// One request to the ad layer, with the clocks at that moment.
struct AdCall {
    std::string what;  ///< "banner on", "banner off", "interstitial"
    double realtime;   ///< real seconds since start
    float timeScale;
};

/// Stands in for the ad adapter and the interstitial pacing: notes every request.
class AdRecorder : public engine::Component, public AdAdapter, public InterstitialPacing {
  public:
    std::vector<AdCall> calls;
    void ShowBannter(bool is_show, BannerPosition position) override {
        EXPECT_EQ(position, BannerPosition::bottom);
        Note(is_show ? "banner on" : "banner off");
    }
    void ShowInterstitialOrVideoAtGameOver() override { Note("interstitial"); }
    bool IsInsterstitailAvailable() override { return false; }
    void ShowInterstitial() override { Note("static interstitial"); }
    bool IsInterstialVideoLoaded() override { return false; }
    void ShowInterstialVideo() override { Note("video interstitial"); }
    void ShowRewardBasedVideo() override { Note("rewarded video"); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const AdCall& c : calls) n += c.what == what ? 1 : 0;
        return n;
    }

  private:
    void Note(const std::string& what) {
        calls.push_back({what, engine().time().realtimeSinceStartup, engine().time().timeScale});
    }
};

class EndScreenFixture : public testing_support::RaceStageFixture {
  protected:
    EndScreenFixture() { bonuses = {}; }

    engine::Input* input = engine.AddModule<engine::Input>();
    engine::Tween* tweens = engine.AddModule<engine::Tween>(engine);
    AdRecorder* ads = nullptr;

    void SetUp() override {
        RaceStageFixture::SetUp();
        engine.RegisterScene("Home", [](engine::Engine& e) { content::BuildScreenSetup(e); });
    }

    /// Installs the recorder as the ad layer (it stays across scene loads).
    void RecordAds() {
        engine::GameObject* object = engine.CreateObject("AdRecorder");
        engine.DontDestroyOnLoad(object);
        ads = object->AddComponent<AdRecorder>();
        OrvGameSystem::Instance()->_tapdaqMediatorService = ads;
        OrvGameSystem::Instance()->interstitialSystem = ads;
    }

    /// The back key goes down for one frame.
    void Back() {
        input->InjectKeyPress(engine::Key::Escape);
        engine.Frame();
    }
    /// The open screen called name under the canvas, or null.
    engine::GameObject* Screen(const std::string& name) {
        return GameController::Instance()->UICanvas->Find(name);
    }
    /// The object at path on the open screen called name.
    engine::GameObject* On(const std::string& name, const std::string& path) {
        engine::GameObject* screen = Screen(name);
        return screen ? screen->Find(path) : nullptr;
    }
    double Now() const { return engine.time().realtimeSinceStartup; }
};

}  // namespace endscreens_test
