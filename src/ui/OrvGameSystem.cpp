#include "ui/OrvGameSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "online/OrvFireBaseManager.h"

OrvGameSystem* OrvGameSystem::Instance() {
    if (OrvGameSystem* live = ins.get(); live && !live->gameObject()->isPendingDestroy()) return live;
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* object = engine.CreateObject("GameSystem");
    OrvGameSystem* system = object->AddComponent<OrvGameSystem>();
    ins = system;  // stored first: a service asking for the locator while it is made gets it
    engine.DontDestroyOnLoad(object);
    system->Initialize();
    return system;
}

void OrvGameSystem::Initialize() {
    // The fixed order: Apple sign-in, game server client, data sync, Facebook, rewarded video,
    // ad adapter, interstitial pacing, analytics (with Flurry), help mail. The services not
    // listed below are not part of the game yet.
    engine::GameObject* analytics = engine().CreateObject("FirebaseManager", gameObject());
    fireBaseManager = analytics->AddComponent<OrvFireBaseManager>();
}

void OrvGameSystem::ClearNonUsingAsset() { engine().UnloadUnusedAssets(); }

void OrvGameSystem::WaittingForAction(std::function<void()> action) {
    StartRoutine(IEButtonAction(0.35f, std::move(action)));
}

engine::Routine OrvGameSystem::IEButtonAction(float seconds, std::function<void()> action) {
    const double end = engine::Time::realtimeSinceStartup() + seconds;
    co_await engine::WaitUntil{[end] { return engine::Time::realtimeSinceStartup() + 1e-6 >= end; }};
    if (action) action();
}
