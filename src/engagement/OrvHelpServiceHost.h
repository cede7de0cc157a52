// Where the screens reach the help mail service for now. The service locator will publish the
// manager as `_helpService`; until it does, one manager lives in this component on the
// locator's kept object, created and initialised on first use, so it lasts for the whole run
// exactly as the locator's would.
#pragma once

#include "engagement/OrvHelpManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class OrvHelpServiceHost : public engine::Component {
  public:
    /// The run's help mail service.
    static OrvHelpManager& Help();

    /// The manager this host keeps.
    OrvHelpManager _helpService;

  private:
    static inline engine::Weak<OrvHelpServiceHost> ins;
};
