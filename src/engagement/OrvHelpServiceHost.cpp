#include "engagement/OrvHelpServiceHost.h"

#include "engine/core/GameObject.h"
#include "ui/OrvGameSystem.h"

OrvHelpManager& OrvHelpServiceHost::Help() {
    if (OrvHelpServiceHost* live = ins.get()) return live->_helpService;
    engine::GameObject* locator = OrvGameSystem::Instance()->gameObject();
    OrvHelpServiceHost* host = locator->GetComponent<OrvHelpServiceHost>();
    if (!host) {
        host = locator->AddComponent<OrvHelpServiceHost>();
        host->_helpService.Initialize();
    }
    ins = host;
    return host->_helpService;
}
