#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/FrameTimes.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/StopSignals.h"
#include "content/Content.h"
#include "content/GameCatalog.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"
#include "platform/files.h"
#include "platform/frame_loop.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "replay/ByteCodec.h"
#include "replay/LastRunWatch.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySetup.h"
#include "replay/ReplayStore.h"

namespace app {

namespace {

int Refuse(const std::string& message) {
    std::cerr << "hilldash: " << message << "\n";
    return 2;
}

std::string DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Orvane", "HillDash")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/hilldash";
}

// No script of ours comes near this; it keeps /dev/zero or a wrong file from filling memory.
constexpr size_t kMaxScriptBytes = 4 << 20;

int Stop(const std::string& message) {
    std::cerr << "hilldash: " << message << "\n";
    return 1;
}

nlohmann::ordered_json StateJson(engine::Engine& engine, const RunnerHooks& hooks) {
    nlohmann::ordered_json state;
    state["scene"] = engine.activeSceneName();
    state["realtime"] = engine.time().realtimeSinceStartup;
    state["timeScale"] = engine.time().timeScale;
    state["stack"] = hooks.stack ? hooks.stack() : std::vector<std::string>{};
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& s : platform::Prefs().Dump()) {
        switch (s.kind) {
            case platform::StoredSetting::Kind::Int:
                settings[s.key] = s.intValue;
                break;
            case platform::StoredSetting::Kind::Float:
                settings[s.key] = s.floatValue;
                break;
            case platform::StoredSetting::Kind::Text:
                settings[s.key] = s.text;
                break;
        }
    }
    state["settings"] = settings;
    return state;
}

bool WriteState(const std::string& path, engine::Engine& engine, const RunnerHooks& hooks) {
    // Invalid UTF-8 in a stored text comes out as U+FFFD, so the state is always JSON.
    constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
    if (platform::StateGoesToConsole(path)) {
        std::cout << "HILLDASH-STATE " << StateJson(engine, hooks).dump(-1, ' ', false, kReplace)
                  << std::endl;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << StateJson(engine, hooks).dump(2, ' ', false, kReplace) << "\n";
    return static_cast<bool>(out);
}

// Headless, the clock is simulated and runs far ahead of a request waiting on a real server
// (thousands of frames a second): while one is in flight, a frame first waits a moment for
// its sockets, so an answer lands a few frames after it was asked for on any machine, loaded
// or not.
void WaitForTheNetwork(platform::HttpClient& http) {
    constexpr int kWaitMilliseconds = 10;
    if (http.inFlight() > 0) http.WaitForActivity(kWaitMilliseconds);
}

// The ghost track of a verified playback, tied to the replay it was driven from.
bool WriteGhost(const std::string& path, const replay::ReplayPlayer& player) {
    replay::GhostTrack track = player.track();
    track.replayChecksum = replay::bytes::TrailingU32(replay::Encode(player.run()));
    std::string error;
    if (platform::ReplaceFile(path, replay::EncodeGhost(track), error)) return true;
    std::cerr << "hilldash: could not write the ghost track " << path << ": " << error << "\n";
    return false;
}

// What a run leaves behind once its frames are over (the screenshot, the state, a replay's
// verdict), and its exit code.
int Finish(engine::Engine& engine, const Options& options, Runner& runner,
           replay::ReplayPlayer* player, replay::ReplayRecorder* recorder) {
    // A watch still playing gives the stores back first; a race left by closing the game is
    // kept too.
    if (auto* watch = engine.GetModule<replay::LastRunWatch>()) watch->Stop();
    if (recorder) recorder->KeepUnfinished();

    int code = 0;
    if (options.screenshot) {
        if (!runner.hooks().screenshot || !runner.hooks().screenshot(*options.screenshot)) {
            std::cerr << "hilldash: could not write the screenshot " << *options.screenshot << "\n";
            code = 1;
        }
    }
    if (options.stateOut && !WriteState(*options.stateOut, engine, runner.hooks())) {
        std::cerr << "hilldash: could not write " << *options.stateOut << "\n";
        code = 1;
    }
    platform::Log::SetTimeSource({});
    if (player && !player->outcome() && StopSignals::Received()) {
        std::cout << "Replay: not checked: " << StopSignals::Name(StopSignals::Received())
                  << " ended the playback before the run's end\n";
        if (code == 0) code = 1;
    } else if (player) {
        const int verdict = ReportPlayback(*player);
        if (code == 0) code = verdict;
        if (verdict == 0 && options.ghostOut && !WriteGhost(*options.ghostOut, *player)) code = 1;
    }
    return code;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
    // Ours, not SDL's (which turn them into a window's close request, and a run without a
    // window has none): either ends the run between two frames.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const StopSignals stopSignals;
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options) return Refuse(parsed.error + " (see --help)");
    Options options = *parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "hilldash " << HD_VERSION << "\n";
        return 0;
    }
    std::vector<ScriptCommand> commands;
    if (options.script) {
        const platform::FileText file = platform::ReadTextFile(*options.script, kMaxScriptBytes);
        if (!file.text)
            return Refuse("cannot read script '" + *options.script + "': " + file.error);
        ParsedScript script = ParseScript(*file.text);
        if (!script.commands) return Refuse("script " + *options.script + ":" + script.error);
        commands = std::move(*script.commands);
    }

    std::optional<replay::Replay> watched;
    if (options.replay) {
        std::string why;
        watched = replay::ReadReplayFile(*options.replay, &why);
        if (!watched) return Refuse(why);
        // Nothing could show it, and a window on no display would run on the wall clock.
        if (!options.headless && !engine::Window::DisplayAvailable()) {
            platform::Log::Debug("Replay: no display, checking it headless");
            options.headless = true;
        }
    }

    // Everything up to here, and the checks below, leaves the data folder untouched. The
    // services are made after the checks but declared before the engine: they outlive it, so
    // the OnDisable and OnDestroy calls of the engine's teardown still have them. A replay's
    // scratch folder is declared before them, so it goes only after they closed their files.
    std::optional<ScratchFolder> scratch;
    std::optional<platform::Services> services;
    std::unique_ptr<engine::Clock> clock;
    if (options.headless) {
        clock = std::make_unique<engine::SimulatedClock>(FramesPerSecond(options));
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::Engine engine(std::move(clock));
    content::RegisterContent(engine);
    const std::string firstScene = watched ? "Level" + std::to_string(watched->setup.stage)
                                           : options.scene.value_or(content::kFirstScene);
    if (watched) {
        const replay::SetupVerdict setup = replay::CheckSetup(
            watched->setup, GameRangeOf(content::GameCatalog::Get(), engine.time().fixedDeltaTime));
        if (!setup.ok()) return Refuse("replay " + *options.replay + " refused: " + setup.reason);
    }
    if (!engine.HasScene(firstScene)) return Refuse("no scene named '" + firstScene + "'");
    Runner runner(engine, std::move(commands), {});
    for (const auto& name : runner.SceneNames())
        if (!engine.HasScene(name)) return Refuse("script names no scene called '" + name + "'");

    // A replay plays in a scratch folder of its own: the player's data folder is never opened.
    if (watched) {
        scratch.emplace();
        if (scratch->path().empty()) return Stop("cannot make a scratch folder for the replay");
    }
    const std::string dataDir =
        scratch ? scratch->path() : options.dataDir.value_or(DefaultDataDir());
    // The browser brings in what an earlier visit kept before anything reads the folder.
    if (!scratch) platform::Storage::OpenDataFolder(dataDir);
    services.emplace(dataDir, options.offline || watched.has_value());
    if (!services->problem().empty()) return Stop(services->problem());
    if (const auto& settings = services->settings(); !settings.message().empty())
        std::cerr << "hilldash: " << settings.message() << "\n";
    if (options.logTimes)
        platform::Log::SetTimeSource([&engine] { return engine.time().realtimeSinceStartup; });
    InstallModules(engine, options, runner.hooks());
    replay::ReplayPlayer* player = nullptr;
    replay::ReplayRecorder* recorder = nullptr;
    if (watched) {
        replay::SeedProgress(watched->setup);
        player = engine.AddModule<replay::ReplayPlayer>(*watched);
        if (options.ghostOut) player->BuildTrack();
    } else {
        InstallReplays(engine);
        recorder = engine.GetModule<replay::ReplayRecorder>();
    }

    runner.RunDue(0);  // time-0 commands prepare the settings the first scene reads
    // A scene command at time 0 chose the first scene itself.
    if (!runner.quit() && engine.activeSceneName().empty()) engine.LoadSceneNow(firstScene);
    const double until = options.until.value_or(-1);
    const double giveUpAt = watched ? PlaybackLimitSeconds(*watched) : -1;
    // In a window the finished replay stays on screen a moment; headless it ends at once.
    const double linger = options.headless ? 0 : 2;
    double endedAt = -1;
    FrameTimes frameTimes;
    // One frame of the run; false once it is over.
    auto frame = [&]() -> bool {
        if (engine.quitRequested()) return false;
        if (const int signal = StopSignals::Received()) {
            platform::Log::Debug(std::string("App: ") + StopSignals::Name(signal) +
                                 ", ending the run");
            return false;
        }
        if (until >= 0 && engine.time().realtimeSinceStartup + 1e-9 >= until) return false;
        if (player) {
            const double now = engine.time().realtimeSinceStartup;
            if (player->outcome() && endedAt < 0) endedAt = now;
            if (endedAt >= 0 && now >= endedAt + linger) return false;
            if (now >= giveUpAt) return false;
        }
        if (options.headless) WaitForTheNetwork(services->http());
        engine.Frame();
        if (options.frameTimes) frameTimes.Add(engine);
        runner.RunDue(engine.time().realtimeSinceStartup);
        return true;
    };
    const auto finish = [&] {
        if (options.frameTimes && !frameTimes.Write(*options.frameTimes))
            std::cerr << "hilldash: could not write " << *options.frameTimes << "\n";
        return Finish(engine, options, runner, player, recorder);
    };
    return platform::RunFrameLoop(
        frame, finish,
        options.headless ? platform::FramePacing::Simulated : platform::FramePacing::Display);
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args);
}

}  // namespace app
