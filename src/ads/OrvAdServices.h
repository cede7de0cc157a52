// Where the screens reach the ad layer: the ad adapter (`_tapdaqMediatorService`) and the
// interstitial pacing (`interstitialSystem`). It is a component on the service locator's kept
// object, so it lives for the whole run of the app. Until the ad services are installed the
// placeholder answers every request (it does nothing and says so once per run).
#pragma once

#include <memory>

#include "ads/IOrvInterstialSystem.h"
#include "ads/IOrvTapdaqAdapter.h"
#include "ads/OrvAdPlaceholder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OrvAdServices : public engine::Component {
  public:
    /// The run's instance, on the service locator's object (created on first use).
    static OrvAdServices* Instance();
    /// Shorthand: the ad adapter of the run's instance.
    static IOrvTapdaqAdapter& Adapter() { return Instance()->tapdaqMediatorService(); }
    /// Shorthand: the interstitial pacing of the run's instance.
    static IOrvInterstialSystem& Interstitials() { return Instance()->interstitialSystem(); }

    /// The installed ad adapter, or the placeholder.
    IOrvTapdaqAdapter& tapdaqMediatorService();
    /// The installed interstitial pacing, or the placeholder.
    IOrvInterstialSystem& interstitialSystem();
    /// Installs the ad adapter (null: back to the placeholder). Not owned: an engine object is
    /// dropped by itself when it is destroyed; anything else must outlive this component.
    void Install(IOrvTapdaqAdapter* adapter);
    /// Installs the interstitial pacing (null: back to the placeholder); not owned, as above.
    void Install(IOrvInterstialSystem* pacing);

  private:
    // A service that is not ours to own, watched when it is an engine object.
    template <class T>
    struct Installed {
        T* service = nullptr;
        std::weak_ptr<void> life;
        bool watched = false;
        void Set(T* s);
        T* get() const { return watched && life.expired() ? nullptr : service; }
    };

    static inline engine::Weak<OrvAdServices> ins;
    OrvAdPlaceholder placeholder_;
    Installed<IOrvTapdaqAdapter> adapter_;
    Installed<IOrvInterstialSystem> pacing_;
};
