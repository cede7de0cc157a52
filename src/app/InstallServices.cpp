// The locator's services for a run of the game: each service folder gives the maker of its
// rows of the locator's table, over the platform back ends chosen here. A row no folder fills
// yet is answered by the locator's stand-in. The device gets the game's dialog panel and the
// way to end the frame loop here too.
#include <memory>
#include <string>
#include <vector>

#include "ads/InstallAdServices.h"
#include "app/Modules.h"
#include "app/RecordGhosts.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "content/GameCatalog.h"
#include "content/ads/SimAdOverlay.h"
#include "data/OrvGameData.h"
#include "engagement/HelpServiceHost.h"
#include "engagement/LoddenVersionUpdateManager.h"
#include "engine/core/Engine.h"
#include "online/BoardClient.h"
#include "online/FacebookLoginDialog.h"
#include "online/GameServerModule.h"
#include "online/InstallAccountServices.h"
#include "online/InstallServerServices.h"
#include "online/RunSender.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/sim/SimAdSdk.h"
#include "platform/sim/SimPlatforms.h"
#include "replay/ReplayStore.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/dialogs/StorageNotice.h"

namespace app {

namespace {

// The "ads" member of sim.json (read once with the other simulated services' members); a
// member of the wrong type is reported and keeps its default.
platform::sim::AdSimConfig AdSimConfigFrom(const platform::sim::SimConfig& sim) {
    if (!sim.others.contains("ads")) return {};
    std::vector<std::string> problems;
    platform::sim::AdSimConfig config =
        platform::sim::AdSimConfig::FromJson(sim.others.at("ads"), problems);
    for (const std::string& problem : problems)
        platform::Log::Debug("sim.json: " + problem + "; its default is used");
    return config;
}

void InstallAds(engine::Engine& engine, ServiceMakers& makers, const Options& options,
                const platform::sim::SimConfig& simConfig) {
    auto reachable = [] { return platform::Device::IsInternetReachable(); };
    auto sim = std::make_unique<platform::sim::SimAdSdk>(
        AdSimConfigFrom(simConfig), [&engine] { return engine.time().realtimeSinceStartup; },
        reachable);
    platform::sim::SimAdSdk* simulated = sim.get();
    simulated->SetClosesByItself(options.headless);  // in a window the player closes the ad
    engine.AddModule<AdSdkModule>(std::move(sim), [simulated] { simulated->Pump(); });

    InstallAdServices(makers, reachable);
    auto adapter = makers.Get(ServiceRow::tapdaqMediator);
    makers.Set(ServiceRow::tapdaqMediator, [adapter, simulated](OrvGameSystem& system) {
        adapter(system);
        content::AddSimAdOverlay(system.gameObject(), *simulated);
    });
}

// The game server client and the data sync, over the build's server address or --server's;
// the HTTP client they share is pumped in the frame's completion step. New bests waiting in
// the outbox go to the server's boards from the first frame on; the ranks they get are the
// boards' too.
void InstallGameServer(engine::Engine& engine, ServiceMakers& makers, const Options& options) {
    GameServerSettings settings;
    if (options.server) settings.rootApi = *options.server;
    const std::string& dataDir = platform::Services::Current().dataDir();
    engine.AddModule<online::GameServerModule>(settings);
    auto* boards = engine.AddModule<online::BoardClient>(settings.rootApi, dataDir);
    auto* sender =
        engine.AddModule<online::RunSender>(settings.rootApi, replay::RunOutboxDir(dataDir));
    sender->SetOnVerified([boards](const auto& answer) { boards->NoteSubmitted(answer); });
    online::InstallServerServices(makers, settings);
    makers.Set(ServiceRow::boards,
               [boards](OrvGameSystem& system) { system.recordBoards = boards; });
    InstallRecordGhosts(engine, *boards, options.headless);
}

// The desktop has none of the phone SDKs: the accounts and analytics run over their
// simulations, configured by sim.json in the data folder. In a window the simulated Facebook
// asks the player through its own dialog; headless, sim.json decides.
void InstallAccounts(engine::Engine& engine, ServiceMakers& makers, const Options& options,
                     platform::sim::SimConfig simConfig) {
    const platform::Services& services = platform::Services::Current();
    auto sims = platform::sim::SimPlatforms::Create(services.dataDir(), std::move(simConfig),
                                                    services.offline());
    if (!options.headless) {
        sims->facebook()->SetLoginDialog(
            [&engine](const std::string& name, std::function<void(bool)> decide) {
                FacebookLoginDialog::Open(engine, name, std::move(decide));
            });
    }
    InstallAccountServices(makers, SimulatedAccountPlatforms(engine, sims, services.dataDir()));
}

}  // namespace

void InstallServices(engine::Engine& engine, const Options& options) {
    auto* makers = engine.AddModule<ServiceMakers>();
    // sim.json is read once; a file that cannot be read is reported in one line. Its network
    // is what the whole device reports, as --offline is.
    platform::sim::SimConfig simConfig =
        platform::sim::SimConfig::Load(platform::Services::Current().dataDir());
    if (!simConfig.network) platform::Services::Current().SetOffline(true);
    InstallAds(engine, *makers, options, simConfig);
    HelpServiceHost::InstallMakers(*makers);
    InstallGameServer(engine, *makers, options);
    InstallAccounts(engine, *makers, options, std::move(simConfig));
    makers->SetVersionUpdate([](OrvGameSystem& system) {
        system.versionUpdateManager = system.Keep(std::make_unique<LoddenVersionUpdateManager>());
    });
    MessageDialog::InstallAsPresenter();
    // In a browser that keeps nothing, or whose storage is full, the player hears of it.
    engine.AddModule<StorageNotice>();
    // A record pulled from the game server is held to the cars and stages this game has.
    OrvGameData::Instance()->SetRecordLimits(content::GameCatalog::Get().recordLimits());
    platform::Device::SetQuitHandler([&engine] { engine.Quit(); });
}

}  // namespace app
