/*
 * Hands the engine the builder functions that it later runs by name, two scenes directly and the
 * rest through one register function per content area.
 */
#include "content/Content.h"

#include "content/ControlsTemplate.h"
#include "content/HomeScene.h"
#include "content/LoadingScene.h"
#include "content/SettingsScreens.h"
#include "content/cars/CarTemplates.h"
#include "content/engagement/RateSystemTemplate.h"
#include "content/race/GameManagerTemplate.h"
#include "content/stages/StageScenes.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    // Uses the constant rather than a literal, so the start scene's name and its registration
    // cannot drift apart.
    engine.RegisterScene(kFirstScene, BuildLoadingScene);
    engine.RegisterScene("Home", BuildHomeScene);
    RegisterHomeTemplates(engine);
    RegisterSettingsTemplates(engine);
    RegisterRaceTemplates(engine);
    RegisterCarTemplates(engine);
    RegisterStageScenes(engine);
    RegisterEngagementTemplates(engine);
    RegisterControlsTemplate(engine);
}

}  // namespace content
