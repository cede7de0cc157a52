// The scene "Home", the garage where a player spends a session choosing, buying and tuning: the
// screen set-up, and the home screen with the coin counter, the title, the login and settings
// buttons, the tab bar over the car carousel, the stage carousel and the tuning panel, the
// selected car on its turntable with the selection's names and best distance, the start
// button, and the waiting panel of a login.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Builds the scene "Home".
void BuildHomeScene(engine::Engine& engine);

}  // namespace content
