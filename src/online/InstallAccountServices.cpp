#include "online/InstallAccountServices.h"

#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/AccountStateFromLocator.h"
#include "online/FlurryAnalytics.h"
#include "online/OrvAppleSigninService.h"
#include "online/OrvDataServerService.h"
#include "online/OrvFacebookService.h"
#include "online/OrvFireBaseManager.h"
#include "online/OrvServerParsingService.h"
#include "online/OrvSigninMethodConstant.h"
#include "online/SimPlatformsPump.h"
#include "platform/services.h"

namespace {

// The accounts meet the game server's side once both exist (the Facebook row comes after the
// game server client and the data sync): the player data store pushes by the accounts' login
// state, a pull that brought nothing logs out of Facebook, a login carries the account's proof
// (the Facebook access token, the identity token of the last Apple sign-in), and the server's
// e-mail and name of an Apple account are kept by the Apple service.
void ConnectToTheGameServer(OrvGameSystem& system, OrvFacebookService& facebook,
                            std::shared_ptr<platform::FacebookPlatform> facebookPlatform) {
    // A locator made while its engine is torn down after the platform has no store to connect.
    if (platform::Services::HasCurrent())
        OrvGameData::Instance()->accountRegistry().SetAccountState(
            std::make_shared<AccountStateFromLocator>(&system));
    if (auto* sync = dynamic_cast<OrvDataServerService*>(system.dataServerService))
        sync->SetFacebookLogout([&facebook] { facebook.PerformFacebookLogout(); });
    if (system.serverParsingService) {
        auto* apple = dynamic_cast<OrvAppleSigninService*>(system.appleSigninService);
        std::shared_ptr<platform::FacebookPlatform> platform = facebookPlatform;
        system.serverParsingService->SetLoginProofSource(
            [apple, platform](const std::string& method,
                              const std::string& socialId) -> std::optional<std::string> {
                if (method == OrvSigninMethodConstant::APPLE_METHOD)
                    return apple ? apple->IdentityTokenFor(socialId) : std::nullopt;
                auto token = platform ? platform->CurrentAccessToken() : std::nullopt;
                if (!token || token->userId != socialId) return std::nullopt;
                return token->tokenString;
            });
    }
    if (system.serverParsingService && system.appleSigninService) {
        AppleAccount* apple = system.appleSigninService;
        system.serverParsingService->SetAppleIdentityReceiver(
            [apple](const std::optional<std::string>& email,
                    const std::optional<std::string>& nickName) {
                if (email) apple->UserEmail(*email);
                if (nickName) apple->NickName(*nickName);
            });
    }
}

}  // namespace

void InstallAccountServices(ServiceMakers& makers, AccountPlatforms p) {
    makers.Set(ServiceRow::appleSignin, [p](OrvGameSystem& system) {
        system.appleSigninService = system.Keep(std::make_unique<OrvAppleSigninService>(p.apple));
    });
    makers.Set(ServiceRow::facebook, [p](OrvGameSystem& system) {
        auto* facebook = system.Keep(
            std::make_unique<OrvFacebookService>(p.facebook, p.networkReachable, p.dataDir));
        system.facebookService = facebook;
        ConnectToTheGameServer(system, *facebook, p.facebook);
    });
    makers.Set(ServiceRow::fireBase, [p](OrvGameSystem& system) {
        auto* manager = system.AddChildService<OrvFireBaseManager>("FirebaseManager");
        manager->firebase = p.firebase;
        system.fireBaseManager = manager;
    });
    makers.Set(ServiceRow::flurry, [p](OrvGameSystem& system) {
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
