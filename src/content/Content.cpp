/*
 * Hands the engine the builders for the loading and home scenes, then calls one registration
 * function for each of the other areas, which add their own entries. The builders are passed as
 * functions and not called here, so the order of these calls creates no objects.
 */
#include "content/Content.h"

#include "content/cars/CarTemplates.h"
#include "content/dialogs/MessageDialogTemplate.h"
#include "content/engagement/RateSystemTemplate.h"
#include "content/home/HomeScene.h"
#include "content/home/PurchaseConfirmTemplate.h"
#include "content/home/QuitConfirmTemplate.h"
#include "content/loading/LoadingScene.h"
#include "content/race/RaceTemplates.h"
#include "content/settings/ControlsTemplate.h"
#include "content/settings/SelectLanguageTemplate.h"
#include "content/settings/SettingsTemplate.h"
#include "content/stages/StageScenes.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    // Registered under the shared constant, so the start scene's name is spelled in one place.
    engine.RegisterScene(kFirstScene, BuildLoadingScene);
    engine.RegisterScene("Home", BuildHomeScene);
    RegisterQuitConfirmTemplate(engine);
    RegisterPurchaseConfirmTemplate(engine);
    RegisterSettingsTemplate(engine);
    RegisterSelectLanguageTemplate(engine);
    RegisterMessageDialogTemplate(engine);
    RegisterRaceTemplates(engine);
    RegisterCarTemplates(engine);
    RegisterStageScenes(engine);
    RegisterEngagementTemplates(engine);
    RegisterControlsTemplate(engine);
}

}  // namespace content
