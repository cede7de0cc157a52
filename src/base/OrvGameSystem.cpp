/*
 * Hands out the game's services through one kept component. The first Instance call runs
 * Initialize, which settles each row in turn: an installed maker publishes its own service,
 * otherwise MakeStandIn points the field at a member of the locator. Makers therefore have to be
 * installed before that first call. Callers read the public pointers directly, and the game server
 * client's pointer stays null when its row has no maker.
 */
#include "base/OrvGameSystem.h"

#include "base/LocalizedTexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/device.h"
#include "platform/log.h"

OrvGameSystem* OrvGameSystem::InstanceIfAny() {
    return ins.IfAny();
}

OrvGameSystem* OrvGameSystem::Instance() {
    return ins.GetOrCreate("GameSystem", [](OrvGameSystem& system) { system.Initialize(); });
}

// The cast needs ServiceRow to count up from 0 without gaps and to end with boards: boards is 11,
// so the loop makes 12 rows.
void OrvGameSystem::Initialize() {
    // The fixed order: Apple sign-in, game server client, data sync, Facebook, rewarded video,
    // ad adapter, interstitial pacing, analytics, Flurry, help mail, then the replays
    // and the boards.
    for (std::size_t i = 0; i < kServiceRowCount; ++i) Make(static_cast<ServiceRow>(i));
}

void OrvGameSystem::Make(ServiceRow row) {
    const auto* makers = engine().GetModule<ServiceMakers>();
    if (makers && makers->Get(row)) {
        makers->Get(row)(*this);
    } else {
        MakeStandIn(row);
    }
}

void OrvGameSystem::MakeStandIn(ServiceRow row) {
    switch (row) {
        case ServiceRow::tapdaqVideoRequest:
            tapdaqVideoRequestService = &adStandIn_;
            break;
        case ServiceRow::tapdaqMediator:
            _tapdaqMediatorService = &adStandIn_;
            break;
        case ServiceRow::interstitial:
            interstitialSystem = &adStandIn_;
            break;
        case ServiceRow::fireBase:
            fireBaseManager = &analyticsStandIn_;
            break;
        case ServiceRow::appleSignin:
            appleSigninService = &appleStandIn_;
            break;
        case ServiceRow::facebook:
            facebookService = &facebookStandIn_;
            break;
        case ServiceRow::serverParsing:
            // Only the online services reach into the client; without them it stays absent.
            platform::Log::Debug("Game server: no game server client in this run");
            break;
        case ServiceRow::dataServer:
            dataServerService = &syncStandIn_;
            break;
        case ServiceRow::help:
            _helpService = &helpStandIn_;
            break;
        case ServiceRow::replays:
            raceReplays = &replaysStandIn_;
            break;
        case ServiceRow::boards:
            recordBoards = &boardsStandIn_;
            break;
        default:
            // A row added to ServiceRow without its own case ends here too, and its field stays
            // null.
            break;  // the rows whose services the game has no seam for yet
    }
}

engine::GameObject* OrvGameSystem::CreateChild(const std::string& name) {
    return engine().CreateObject(name, gameObject());
}

void OrvGameSystem::Update() {
    if (appleSigninService) appleSigninService->Update();
}

void OrvGameSystem::ClearNonUsingAsset() {
    engine().UnloadUnusedAssets();
}

void OrvGameSystem::WaittingForAction(std::function<void()> action) {
    StartRoutine(IEButtonAction(0.35, std::move(action)));
}

// The action is taken by value so that the suspended routine owns it. The deadline is fixed once:
// started at 12.00 with 0.35, it resumes on the first check at or after 12.35.
engine::Routine OrvGameSystem::IEButtonAction(double seconds, std::function<void()> action) {
    co_await engine::WaitUntilRealtime{engine().time().realtimeSinceStartup + seconds};
    if (action) action();
}

std::string OrvGameSystem::TextForTag(const std::string& tag) const {
    if (const auto* texts = engine().FindObjectOfType<LocalizedTexts>())
        return texts->GetLocalizedTextForTag(tag);
    // Without a texts component the tag itself is shown, so the dialog still has a caption.
    platform::Log::Debug("GameSystem: no language texts in this scene; showing " + tag);
    return tag;
}

void OrvGameSystem::ShowNoInternet() {
    // The native dialog's captions would be "", "" and the close button's: only it is drawn.
    platform::Device::ShowDialog(TextForTag("txt-no-internet"), TextForTag("txt-ok"));
}

// Every call runs the maker again. The field is returned as the maker left it.
VersionUpdate* OrvGameSystem::CreateVersionUpdateManager() {
    const auto* makers = engine().GetModule<ServiceMakers>();
    if (makers && makers->versionUpdate()) {
        makers->versionUpdate()(*this);
    } else {
        versionUpdateManager = &versionStandIn_;
    }
    return versionUpdateManager;
}
