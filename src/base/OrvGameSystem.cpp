#include "base/OrvGameSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

OrvGameSystem* OrvGameSystem::InstanceIfAny() {
    return ins.IfAny();
}

OrvGameSystem* OrvGameSystem::Instance() {
    return ins.GetOrCreate("GameSystem", [](OrvGameSystem& system) { system.Initialize(); });
}

void OrvGameSystem::Initialize() {
    // The fixed order: Apple sign-in, game server client, data sync, Facebook, rewarded video,
    // ad adapter, interstitial pacing, analytics, Flurry, help mail.
    for (std::size_t i = 0; i < kOrvServiceCount; ++i) Make(static_cast<OrvService>(i));
}

void OrvGameSystem::Make(OrvService row) {
    const auto* makers = engine().GetModule<OrvServiceMakers>();
    if (makers && makers->Get(row)) {
        makers->Get(row)(*this);
        return;
    }
    MakeStandIn(row);
}

void OrvGameSystem::MakeStandIn(OrvService row) {
    switch (row) {
        case OrvService::tapdaqVideoRequest: tapdaqVideoRequestService = &adStandIn_; break;
        case OrvService::tapdaqMediator: _tapdaqMediatorService = &adStandIn_; break;
        case OrvService::interstitial: interstitialSystem = &adStandIn_; break;
        case OrvService::fireBase: fireBaseManager = &analyticsStandIn_; break;
        case OrvService::appleSignin: appleSigninService = &appleStandIn_; break;
        case OrvService::facebook: facebookService = &facebookStandIn_; break;
        default: break;  // the rows whose services the game has no seam for yet
    }
}

engine::GameObject* OrvGameSystem::CreateChild(const std::string& name) {
    return engine().CreateObject(name, gameObject());
}

void OrvGameSystem::Update() {
    if (appleSigninService) appleSigninService->Update();
}

void OrvGameSystem::ClearNonUsingAsset() { engine().UnloadUnusedAssets(); }

void OrvGameSystem::WaittingForAction(std::function<void()> action) {
    StartRoutine(IEButtonAction(0.35, std::move(action)));
}

engine::Routine OrvGameSystem::IEButtonAction(double seconds, std::function<void()> action) {
    co_await engine::WaitUntilRealtime{engine().time().realtimeSinceStartup + seconds};
    if (action) action();
}
