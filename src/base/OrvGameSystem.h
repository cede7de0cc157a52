// The service locator: one component on a kept object named "GameSystem", created on first
// use, that creates the app's long-lived services in a fixed order and publishes them. Each
// service comes from the maker its folder installed in ServiceMakers; a row without one is
// answered by a stand-in that does nothing and says so once in the debug log.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/AdAdapter.h"
#include "base/Analytics.h"
#include "base/AppleAccount.h"
#include "base/DataSync.h"
#include "base/FacebookAccount.h"
#include "base/HelpMail.h"
#include "base/InterstitialPacing.h"
#include "base/RaceReplays.h"
#include "base/RecordBoards.h"
#include "base/RewardedVideos.h"
#include "base/ServiceMakers.h"
#include "base/ServiceStandIns.h"
#include "base/VersionUpdate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSingleton.h"
#include "engine/core/Object.h"

class OrvServerParsingService;

class OrvGameSystem : public engine::Component {
  public:
    /// The locator, created with its services on first use.
    static OrvGameSystem* Instance();
    /// The live locator, or null when none has been created (never creates one).
    static OrvGameSystem* InstanceIfAny();

    /// The Sign in with Apple account.
    AppleAccount* appleSigninService = nullptr;
    /// The game server client (only the online services reach into it).
    OrvServerParsingService* serverParsingService = nullptr;
    /// The sync of the player's progress with the game server.
    DataSync* dataServerService = nullptr;
    /// The Facebook account.
    FacebookAccount* facebookService = nullptr;
    /// Keeps a rewarded video loaded and plays it.
    RewardedVideos* tapdaqVideoRequestService = nullptr;
    /// The ad adapter over the mediation service.
    AdAdapter* _tapdaqMediatorService = nullptr;
    /// The pacing of interstitials after a race.
    InterstitialPacing* interstitialSystem = nullptr;
    /// Analytics: one event name per button press and race outcome.
    Analytics* fireBaseManager = nullptr;
    /// The help mail service (its maker initialises it).
    HelpMail* _helpService = nullptr;
    /// The recorded runs: watching the last one from its end screen.
    RaceReplays* raceReplays = nullptr;
    /// The game server's checked boards and racing their records.
    RecordBoards* recordBoards = nullptr;
    /// The version run, made by the loading screen (CreateVersionUpdateManager), not by
    /// Initialize.
    VersionUpdate* versionUpdateManager = nullptr;

    /// Creates the services in their fixed order.
    void Initialize();
    /// Every rendered frame: lets the Apple sign-in platform deliver its pending answers.
    void Update() override;
    /// Unloads every resource nothing references any more.
    void ClearNonUsingAsset();
    /// Runs action 0.35 s of real time from now (nothing when action is empty).
    void WaittingForAction(std::function<void()> action);
    /// The timed routine behind WaittingForAction.
    engine::Routine IEButtonAction(double seconds, std::function<void()> action);
    /// The device's one-button dialog with the texts of "txt-no-internet" and "txt-ok"; the
    /// button only closes it.
    void ShowNoInternet();
    /// Makes the version run (its maker's, else the stand-in), keeps it in
    /// versionUpdateManager and returns it.
    VersionUpdate* CreateVersionUpdateManager();

    /// Keeps a plain-object service alive as long as the locator (makers use it).
    template <class T>
    T* Keep(std::unique_ptr<T> service) {
        T* raw = service.get();
        kept_.push_back(std::shared_ptr<void>(std::move(service)));
        return raw;
    }
    /// Adds a child object named name under "GameSystem" with a component T (makers use it).
    template <class T>
    T* AddChildService(const std::string& name) {
        return CreateChild(name)->template AddComponent<T>();
    }

  private:
    engine::GameObject* CreateChild(const std::string& name);
    void Make(ServiceRow row);
    void MakeStandIn(ServiceRow row);
    std::string TextForTag(const std::string& tag) const;

    static inline engine::KeptSingleton<OrvGameSystem> ins;
    std::vector<std::shared_ptr<void>> kept_;
    AdStandIn adStandIn_;
    AnalyticsStandIn analyticsStandIn_;
    AppleStandIn appleStandIn_;
    FacebookStandIn facebookStandIn_;
    DataSyncStandIn syncStandIn_;
    HelpMailStandIn helpStandIn_;
    VersionUpdateStandIn versionStandIn_;
    RaceReplaysStandIn replaysStandIn_;
    RecordBoardsStandIn boardsStandIn_;
};
