// The desktop runs in a window of its own, with no page around it (see BrowserPage.h).
#include "app/BrowserPage.h"

namespace app {

void InstallBrowserPage(engine::Engine&) {}

}  // namespace app
