/*
 * Gathers the registration of the race's templates in one call, handing the same engine to each
 * registrar; a further race template needs its own call here.
 */
#include "content/race/RaceTemplates.h"

#include "content/race/GameManagerTemplate.h"
#include "content/race/GameOverTemplate.h"
#include "content/race/PausedTemplate.h"
#include "content/race/WatchReplayTemplate.h"
#include "content/race/WinTemplate.h"

namespace content {

void RegisterRaceTemplates(engine::Engine& engine) {
    RegisterGameManagerTemplate(engine);
    RegisterPausedTemplate(engine);
    RegisterWinTemplate(engine);
    RegisterGameOverTemplate(engine);
    RegisterWatchReplayTemplate(engine);
}

}  // namespace content
