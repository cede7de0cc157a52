// The locator's services for a run of the game: each service folder gives the maker of its
// rows of the locator's table. A row no folder fills yet is answered by the locator's
// stand-in.
#include "app/Modules.h"
#include "base/OrvServiceMakers.h"
#include "engine/core/Engine.h"

namespace app {

void InstallServices(engine::Engine& engine, const Options&) {
    engine.AddModule<OrvServiceMakers>();
}

}  // namespace app
