// Where the screens reach the help mail service. The locator creates it at its "help" row as
// a plain object, kept as long as the locator, calls its Initialize() and publishes it as the
// locator's `_helpService`; this component on the locator's object points at it too, for the
// rating flow, which needs the whole manager. An engine whose app installed no maker for the
// row (a test) gets the same service on first use.
#pragma once

#include "engagement/OrvHelpManager.h"
#include "engine/core/Component.h"

class OrvGameSystem;
class ServiceMakers;

class HelpServiceHost : public engine::Component {
  public:
    /// The run's help mail service.
    static OrvHelpManager& Help();
    /// The maker of the locator's help row: a new OrvHelpManager, kept by the locator, then
    /// its Initialize().
    static void MakeHelpService(OrvGameSystem& locator);
    /// Installs the engagement services' makers (the help row).
    static void InstallMakers(ServiceMakers& makers);

    /// The locator's help mail service.
    OrvHelpManager* _helpService = nullptr;
};
