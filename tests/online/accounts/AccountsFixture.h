// A fresh engine with the account and analytics services over the simulated platforms, a real
// settings file in a temporary data folder, and the simulated clock stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/GameServerModule.h"
#include "online/InstallAccountServices.h"
#include "online/InstallServerServices.h"
#include "online/OrvAppleSigninService.h"
#include "online/OrvFacebookService.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sim/SimPlatforms.h"
#include "support/RunUntil.h"
#include "support/TempDir.h"

namespace accounts {

using platform::sim::SimConfig;

/// One run of the app's services: an engine, the platform services and the simulation.
class AppRun {
  public:
    /// With a server address, the game server client and the data sync talk to it.
    AppRun(const std::string& dataDir, SimConfig config, bool offline = false,
           const std::string& serverUrl = "")
        : services(dataDir, offline),
          sims(platform::sim::SimPlatforms::Create(dataDir, std::move(config), offline)) {
        auto* makers = engine.AddModule<ServiceMakers>();
        if (!serverUrl.empty()) {
            // Short limits: a test that meets a dead server ends in seconds.
            services.http().SetSettings({.connectTimeoutSeconds = 2,
                                         .totalTimeoutSeconds = 3,
                                         .maxBodyBytes = 1 << 20,
                                         .caFile = ""});
            GameServerSettings settings;
            settings.rootApi = serverUrl;
            engine.AddModule<online::GameServerModule>(settings);
            online::InstallServerServices(*makers, settings);
        }
        InstallAccountServices(*makers, SimulatedAccountPlatforms(engine, sims, dataDir));
    }

    /// Runs frames until seconds more of real (simulated) time have passed.
    void Step(double seconds) {
        const double end = engine.time().realtimeSinceStartup + seconds - 1e-9;
        while (engine.time().realtimeSinceStartup < end) engine.Frame();
    }
    /// Runs frames until done() holds or seconds of wall time pass (answers of the game server
    /// come on wall time); false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8) {
        return testing_support::RunUntil(engine, services.http(), done, seconds);
    }
    OrvGameSystem& system() { return *OrvGameSystem::Instance(); }
    OrvFacebookService& facebook() {
        return static_cast<OrvFacebookService&>(*system().facebookService);
    }
    OrvAppleSigninService& apple() {
        return static_cast<OrvAppleSigninService&>(*system().appleSigninService);
    }
    OrvGameData& store() { return *OrvGameData::Instance(); }
    platform::Settings& prefs() { return services.settings(); }

    engine::Engine engine;
    platform::Services services;
    std::shared_ptr<platform::sim::SimPlatforms> sims;
};

/// Counts the raises of the Facebook service's two login lists while it lives.
struct LoginOutcomes {
    int completed = 0;
    int failed = 0;

    explicit LoginOutcomes(FacebookAccount& facebook) : facebook_(facebook) {
        facebook.LoginCompletedCallBack.Add(this, &LoginOutcomes::Completed);
        facebook.LoginFailCallBack.Add(this, &LoginOutcomes::Failed);
    }
    ~LoginOutcomes() {
        facebook_.LoginCompletedCallBack.Remove(this, &LoginOutcomes::Completed);
        facebook_.LoginFailCallBack.Remove(this, &LoginOutcomes::Failed);
    }
    LoginOutcomes(const LoginOutcomes&) = delete;
    LoginOutcomes& operator=(const LoginOutcomes&) = delete;

  private:
    void Completed() { ++completed; }
    void Failed() { ++failed; }
    FacebookAccount& facebook_;
};

/// How a login attempt ended.
struct LoginCounts {
    int completed = 0;
    int failed = 0;
};

class AccountsTest : public ::testing::Test {
  protected:
    /// Starts the app (its services) with config; a second call is the next start.
    AppRun& Start(SimConfig config = {}, bool offline = false, const std::string& serverUrl = "") {
        run.reset();
        run = std::make_unique<AppRun>(dataDir, std::move(config), offline, serverUrl);
        run->system();
        return *run;
    }

    testing_support::TempDir dir;
    std::string dataDir = dir.path().string();  ///< where Start keeps the app's data
    platform::LogCapture log;
    std::unique_ptr<AppRun> run;
};

}  // namespace accounts
