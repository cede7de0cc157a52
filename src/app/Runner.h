// Runs a parsed script against the game: before each frame, every command whose time has
// come runs in file order. Commands that act on parts of the game (pedals, screen elements,
// keys) go through hooks the app installs once those parts exist; a command whose subject
// is missing says so in the debug log and the run goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

/// What a key command asks of the input.
enum class KeyAction { Press, Down, Up };

/// The game-facing ends of the script commands. An empty hook means "not in this build".
struct RunnerHooks {
    std::function<bool(const std::string& pedal, bool down)> pedal;  ///< hold / release
    std::function<bool(const std::string& name)> tap;                ///< tap NAME
    std::function<bool(const std::string& name, float dx, float dy, float seconds)> drag;
    std::function<bool(const std::string& name, const std::string& text)> type;  ///< type NAME TEXT
    std::function<void(const std::string& key, KeyAction action)> key;  ///< key / keydown / keyup
    /// pad / paddown / padup: a controller button by its runner name.
    std::function<void(const std::string& button, KeyAction action)> pad;
    /// window EVENT [WxH]: focus-lost, focus-gained, minimize, restore, resize.
    std::function<bool(const std::string& event, int width, int height)> window;
    std::function<std::vector<std::string>()> stack;  ///< screen names, bottom to top (state-out)
    std::function<bool(const std::string& file)> screenshot;  ///< writes the last frame as PNG
};

class Runner {
  public:
    Runner(engine::Engine& engine, std::vector<ScriptCommand> commands, RunnerHooks hooks);

    /// Runs every command due at realtime seconds that has not run yet.
    void RunDue(double realtime);
    /// True once a quit command ran.
    bool quit() const { return quit_; }
    /// Names used by scene commands (checked against the registered scenes before the run).
    std::vector<std::string> SceneNames() const;
    /// The hooks, for the app to fill as parts come up.
    RunnerHooks& hooks() { return hooks_; }

  private:
    void Run(const ScriptCommand& c);
    void Missing(const ScriptCommand& c, const std::string& what) const;

    engine::Engine& engine_;
    std::vector<ScriptCommand> commands_;
    RunnerHooks hooks_;
    size_t next_ = 0;
    bool quit_ = false;
};

}  // namespace app
