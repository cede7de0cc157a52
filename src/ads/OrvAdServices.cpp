#include "ads/OrvAdServices.h"

#include "engine/core/GameObject.h"
#include "ui/OrvGameSystem.h"

OrvAdServices* OrvAdServices::Instance() {
    // A live instance is used even while its object is going (a screen hiding the banner as
    // the app shuts down), so the locator is never made again on the way out.
    if (OrvAdServices* live = ins.get()) return live;
    engine::GameObject* locator = OrvGameSystem::Instance()->gameObject();
    OrvAdServices* services = locator->GetComponent<OrvAdServices>();
    if (!services) services = locator->AddComponent<OrvAdServices>();
    ins = services;
    return services;
}

template <class T>
void OrvAdServices::Installed<T>::Set(T* s) {
    service = s;
    const auto* object = dynamic_cast<const engine::Object*>(s);
    watched = object != nullptr;
    life = object ? object->LifeToken() : std::weak_ptr<void>{};
}

IOrvTapdaqAdapter& OrvAdServices::tapdaqMediatorService() {
    if (IOrvTapdaqAdapter* adapter = adapter_.get()) return *adapter;
    return placeholder_;
}

IOrvInterstialSystem& OrvAdServices::interstitialSystem() {
    if (IOrvInterstialSystem* pacing = pacing_.get()) return *pacing;
    return placeholder_;
}

void OrvAdServices::Install(IOrvTapdaqAdapter* adapter) {
    adapter_.Set(adapter);
}

void OrvAdServices::Install(IOrvInterstialSystem* pacing) {
    pacing_.Set(pacing);
}
