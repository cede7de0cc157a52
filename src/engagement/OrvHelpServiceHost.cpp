/*
 * Creates the help mail service and shares one instance through the locator's pointer and this
 * component's. InstallMakers registers the maker for the help row; Help runs the same maker itself
 * when the component or its pointer is missing.
 */
#include "engagement/OrvHelpServiceHost.h"

#include <memory>

#include "base/OrvGameSystem.h"
#include "base/OrvServiceMakers.h"
#include "engine/core/GameObject.h"

void OrvHelpServiceHost::MakeHelpService(OrvGameSystem& locator) {
    OrvHelpManager* help = locator.Keep(std::make_unique<OrvHelpManager>());
    help->Initialize();
    locator._helpService = help;
    engine::GameObject* object = locator.gameObject();
    auto* host = object->GetComponent<OrvHelpServiceHost>();
    // An existing component is reused, so making the service again repoints it instead of adding a
    // second one.
    if (!host) host = object->AddComponent<OrvHelpServiceHost>();
    host->_helpService = help;
}

void OrvHelpServiceHost::InstallMakers(OrvServiceMakers& makers) {
    makers.Set(OrvService::help, &OrvHelpServiceHost::MakeHelpService);
}

OrvHelpManager& OrvHelpServiceHost::Help() {
    OrvGameSystem* locator = OrvGameSystem::Instance();
    auto* host = locator->gameObject()->GetComponent<OrvHelpServiceHost>();
    if (!host || !host->_helpService) {
        MakeHelpService(*locator);
        host = locator->gameObject()->GetComponent<OrvHelpServiceHost>();
    }
    return *host->_helpService;
}
