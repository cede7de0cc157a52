// The screen "Prefabs/UIScreens/WatchReplay" over a run being watched: a tag under the
// distance bar and a close button where the race has its pause button.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Registers "Prefabs/UIScreens/WatchReplay".
void RegisterWatchReplayTemplate(engine::Engine& engine);

}  // namespace content
