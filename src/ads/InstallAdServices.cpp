/*
 * Registers three makers, each of which builds one ad service when called with an OrvGameSystem
 * and stores it in a field there. The video service and the adapter each get a copy of the
 * reachable callback. Of the three only the adapter is handed the SDK, which is looked up in the
 * engine at that moment.
 */
#include "ads/InstallAdServices.h"

#include "ads/OrvInterstialSystem.h"
#include "ads/OrvTapdaqAdapter.h"
#include "ads/OrvTapdaqVideoRequestService.h"
#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"

namespace {

// Null when the engine has no AdSdkModule; the adapter's sdk is then null.
platform::AdSdk* SdkOf(OrvGameSystem& system) {
    AdSdkModule* module = system.engine().GetModule<AdSdkModule>();
    return module ? &module->sdk() : nullptr;
}

}  // namespace

void InstallAdServices(ServiceMakers& makers, std::function<bool()> reachable) {
    makers.Set(ServiceRow::tapdaqVideoRequest, [reachable](OrvGameSystem& system) {
        auto* service =
            system.AddChildService<OrvTapdaqVideoRequestService>("TapdaqVideoRequestService");
        service->reachable = reachable;
        system.tapdaqVideoRequestService = service;
    });
    makers.Set(ServiceRow::tapdaqMediator, [reachable](OrvGameSystem& system) {
        auto* adapter = system.AddChildService<OrvTapdaqAdapter>("TapdaqAdapterService");
        adapter->sdk = SdkOf(system);
        adapter->reachable = reachable;
        system._tapdaqMediatorService = adapter;
    });
    makers.Set(ServiceRow::interstitial, [](OrvGameSystem& system) {
        // The callback reads the adapter field at each call, so it also finds an adapter set after
        // this maker ran.
        OrvGameSystem* locator = &system;
        auto pacing = std::make_unique<OrvInterstialSystem>(
            [locator] { return locator->_tapdaqMediatorService; },
            []() -> const OrvAppConfigurationData& {
                return OrvGameData::Instance()->appConfigurationData;
            });
        system.interstitialSystem = system.Keep(std::move(pacing));
    });
}
