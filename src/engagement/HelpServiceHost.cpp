/*
 * Creates the help manager and gives access to it. The locator owns the manager; its own field and
 * the component on its object hold plain pointers to that same manager.
 */
#include "engagement/HelpServiceHost.h"

#include <memory>

#include "base/OrvGameSystem.h"
#include "base/ServiceMakers.h"
#include "engine/core/GameObject.h"

void HelpServiceHost::MakeHelpService(OrvGameSystem& locator) {
    OrvHelpManager* help = locator.Keep(std::make_unique<OrvHelpManager>());
    help->Initialize();
    locator._helpService = help;
    engine::GameObject* object = locator.gameObject();
    auto* host = object->GetComponent<HelpServiceHost>();
    // A host left from an earlier call is reused and pointed at the new manager.
    if (!host) host = object->AddComponent<HelpServiceHost>();
    host->_helpService = help;
}

void HelpServiceHost::InstallMakers(ServiceMakers& makers) {
    makers.Set(ServiceRow::help, &HelpServiceHost::MakeHelpService);
}

OrvHelpManager& HelpServiceHost::Help() {
    OrvGameSystem* locator = OrvGameSystem::Instance();
    auto* host = locator->gameObject()->GetComponent<HelpServiceHost>();
    // Covers both a missing host and one without a manager; MakeHelpService sets up both, so the
    // second lookup finds them.
    if (!host || !host->_helpService) {
        MakeHelpService(*locator);
        host = locator->gameObject()->GetComponent<HelpServiceHost>();
    }
    return *host->_helpService;
}
