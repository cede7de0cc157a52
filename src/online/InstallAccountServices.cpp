#include "online/InstallAccountServices.h"

#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/AccountStateFromLocator.h"
#include "online/FlurryAnalytics.h"
#include "online/OrvAppleSigninService.h"
#include "online/OrvFacebookService.h"
#include "online/OrvFireBaseManager.h"
#include "online/SimPlatformsPump.h"

void InstallAccountServices(OrvServiceMakers& makers, AccountPlatforms p) {
    makers.Set(OrvService::appleSignin, [p](OrvGameSystem& system) {
        system.appleSigninService = system.Keep(std::make_unique<OrvAppleSigninService>(p.apple));
    });
    makers.Set(OrvService::facebook, [p](OrvGameSystem& system) {
        system.facebookService = system.Keep(
            std::make_unique<OrvFacebookService>(p.facebook, p.networkReachable, p.dataDir));
        OrvGameData::Instance()->accountRegistry().SetAccountState(
            std::make_shared<AccountStateFromLocator>(&system));
    });
    makers.Set(OrvService::fireBase, [p](OrvGameSystem& system) {
        auto* manager = system.AddChildService<OrvFireBaseManager>("FirebaseManager");
        manager->firebase = p.firebase;
        system.fireBaseManager = manager;
    });
    makers.Set(OrvService::flurry, [p](OrvGameSystem& system) {
        system.AddChildService<FlurryAnalytics>("FlurryHelper")->platform = p.flurry;
    });
}

AccountPlatforms SimulatedAccountPlatforms(engine::Engine& engine,
                                           std::shared_ptr<platform::sim::SimPlatforms> sims,
                                           std::string dataDir) {
    engine.AddModule<SimPlatformsPump>(engine, sims);
    platform::sim::SimPlatforms* raw = sims.get();
    return AccountPlatforms{sims->facebook(),
                            sims->apple(),
                            sims->firebase(),
                            sims->flurry(),
                            [raw] { return raw->NetworkReachable(); },
                            std::move(dataDir)};
}
