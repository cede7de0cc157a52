// The ad services as the locator makes them, over the simulated ad SDK, in a scene with the
// input gate and the audio manager the video-coins button presses through. 60 fps on the
// simulated clock; the network is a switch the test flips; the player's data lives in a
// temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/InstallAdServices.h"
#include "ads/OrvTapdaqAdapter.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sim/SimAdSdk.h"
#include "screens/sound/AudioManager.h"
#include "screens/stack/InputManager.h"
#include "support/TempDir.h"

namespace ads_test {

class AdsFixture : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    platform::Services services{dir.path().string(), false};
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(60)};
    engine::Input* input = engine.AddModule<engine::Input>();
    engine::Tween* tweens = engine.AddModule<engine::Tween>(engine);
    platform::LogCapture log;
    bool network = true;
    platform::sim::AdSimConfig config;
    platform::sim::SimAdSdk* sim = nullptr;
    OrvGameSystem* system = nullptr;
    OrvTapdaqAdapter* adapter = nullptr;

    /// Builds the services over config (as it is now) and runs the first frame.
    void StartAds() {
        auto sdk = std::make_unique<platform::sim::SimAdSdk>(
            config, [this] { return engine.time().realtimeSinceStartup; },
            [this] { return network; });
        sim = sdk.get();
        engine.AddModule<AdSdkModule>(std::move(sdk), [this] { sim->Pump(); });
        InstallAdServices(*engine.AddModule<ServiceMakers>(), [this] { return network; });
        engine.RegisterScene("Home", [](engine::Engine& e) {
            e.CreateObject("InputManager")->AddComponent<InputManager>();
            e.CreateObject("AudioManager")->AddComponent<AudioManager>();
        });
        engine.LoadSceneNow("Home");
        system = OrvGameSystem::Instance();
        adapter = dynamic_cast<OrvTapdaqAdapter*>(system->_tapdaqMediatorService);
        engine.Frame();
    }

    /// Runs frames for seconds of (simulated) real time.
    void RunFor(double seconds) {
        const double end = engine.time().realtimeSinceStartup + seconds - 1e-9;
        while (engine.time().realtimeSinceStartup < end) engine.Frame();
    }
};

}  // namespace ads_test
