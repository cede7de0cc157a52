/*
 * Plays the script's commands against the running game. RunDue moves one cursor through the list
 * and hands each due command to Run, which sets preferences, drives the engine or calls a hook. A
 * hook that is empty or reports failure leads to Missing, which logs the line and lets the script
 * go on. The list has to be sorted by time, as ParseScript returns it, because RunDue stops at the
 * first command that is not due yet.
 */
#include "app/Runner.h"

#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace app {

namespace {
// In seconds. A clock summed from frame times can fall just short of a round value; with the
// slack, a command at 0.1 still runs in a frame at 0.0999999.
constexpr double kTimeSlack = 1e-6;
constexpr size_t kEchoBytes = 120;  // what a log line repeats of a script line
}  // namespace

Runner::Runner(engine::Engine& engine, std::vector<ScriptCommand> commands, RunnerHooks hooks)
    : engine_(engine), commands_(std::move(commands)), hooks_(std::move(hooks)) {}

std::vector<std::string> Runner::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& c : commands_)
        if (c.verb == "scene") names.push_back(c.args[0]);
    return names;
}

void Runner::RunDue(double realtime) {
    // The cursor moves on before the command runs, so a command that fails is not tried again.
    // Testing quit_ each time drops the commands after a quit, even those due at the same moment.
    while (next_ < commands_.size() && !quit_ && commands_[next_].time <= realtime + kTimeSlack)
        Run(commands_[next_++]);
}

void Runner::Missing(const ScriptCommand& c, const std::string& what) const {
    std::string text = c.verb;
    for (const auto& a : c.args) text += " " + a;
    platform::Log::Debug("Script line " + std::to_string(c.line) + " (" +
                         platform::Shortened(text, kEchoBytes) +
                         "): " + platform::Shortened(what, kEchoBytes));
}

void Runner::Run(const ScriptCommand& c) {
    const auto& a = c.args;
    auto& prefs = platform::Prefs();
    if (c.verb == "setint") {
        // Numbers are kept as double, which holds every 32-bit int exactly, so the cast gives back
        // what ParseInteger read.
        prefs.SetInt(a[0], static_cast<int>(c.numbers[0]));
    } else if (c.verb == "setfloat") {
        prefs.SetFloat(a[0], static_cast<float>(c.numbers[0]));
    } else if (c.verb == "settext") {
        prefs.SetString(a[0], a.size() > 1 ? a[1] : "");
    } else if (c.verb == "scene") {
        // As the game's own loads do: a scene never starts frozen by a pause or a run's end.
        engine_.SetTimeScale(1);
        engine_.LoadSceneNow(a[0]);
    } else if (c.verb == "quit") {
        quit_ = true;
        engine_.Quit();
    } else if (c.verb == "hold" || c.verb == "release") {
        if (!hooks_.pedal || !hooks_.pedal(a[0], c.verb == "hold"))
            Missing(c, "no " + a[0] + " pedal in this scene");
    } else if (c.verb == "tap") {
        if (!hooks_.tap || !hooks_.tap(a[0])) Missing(c, "no active element named " + a[0]);
    } else if (c.verb == "drag") {
        // numbers starts after the element's name: f(0), f(1) and f(2) are the offsets and the
        // seconds, which are args 1 to 3.
        const auto f = [&](size_t i) { return static_cast<float>(c.numbers[i]); };
        if (!hooks_.drag || !hooks_.drag(a[0], f(0), f(1), f(2)))
            Missing(c, "no active element named " + a[0]);
    } else if (c.verb == "type") {
        if (!hooks_.type || !hooks_.type(a[0], a[1]))
            Missing(c, "no active text field named " + a[0]);
    } else if (c.verb == "pad" || c.verb == "paddown" || c.verb == "padup") {
        if (!hooks_.pad) {
            Missing(c, "no input in this build");
            return;
        }
        // This hook returns nothing, so a bad name could not be reported here; ParseScript has
        // already refused unknown buttons, and unknown keys likewise.
        hooks_.pad(a[0], c.verb == "pad"       ? KeyAction::Press
                         : c.verb == "paddown" ? KeyAction::Down
                                               : KeyAction::Up);
    } else if (c.verb == "window") {
        // Only resize carries numbers; the other window events pass 0 by 0.
        const int w = c.numbers.size() == 2 ? static_cast<int>(c.numbers[0]) : 0;
        const int h = c.numbers.size() == 2 ? static_cast<int>(c.numbers[1]) : 0;
        if (!hooks_.window || !hooks_.window(a[0], w, h)) Missing(c, "no window in this build");
    } else if (c.verb == "key" || c.verb == "keydown" || c.verb == "keyup") {
        if (!hooks_.key) {
            Missing(c, "no input in this build");
            return;
        }
        hooks_.key(a[0], c.verb == "key"       ? KeyAction::Press
                         : c.verb == "keydown" ? KeyAction::Down
                                               : KeyAction::Up);
    }
}

}  // namespace app
