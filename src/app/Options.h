// The command line of hilldash. Parsing never touches the data folder, so a bad option
// leaves nothing behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::string> dataDir;     ///< --data-dir DIR
    bool headless = false;                  ///< --headless: no window, no audio, simulated clock
    int fps = 60;                           ///< --fps N: frames per simulated second
    bool fpsGiven = false;                  ///< --fps was on the command line
    std::optional<std::string> scene;       ///< --scene NAME: the first scene
    std::optional<std::string> script;      ///< --script FILE
    std::optional<double> until;            ///< --until SECONDS of real (or simulated) time
    std::optional<std::string> stateOut;    ///< --state-out FILE
    bool logTimes = false;                  ///< --log-times
    std::optional<std::string> screenshot;  ///< --screenshot FILE (PNG of the last frame)
    bool bot = false;                       ///< --bot: the autopilot drives
    bool newPlayer = false;                 ///< --new-player: it drives as a new player
    std::optional<std::string> replay;      ///< --replay FILE: play a recorded run and check it
    std::optional<std::string> ghostOut;    ///< --ghost-out FILE: the verified run's ghost track
    bool offline = false;                   ///< --offline: no network for this run
    std::optional<std::string> server;      ///< --server URL: the game server for this run
    bool fullscreen = false;                ///< --fullscreen
    int width = 1280;                       ///< --size WxH
    int height = 720;
    bool sized = false;  ///< --size was given
    /// --renderer sdl|software: SDL's accelerated renderer or our rasterizer; the platform's
    /// better one when not given
    std::optional<bool> softwareRenderer;
    std::optional<std::string> frameTimes;  ///< --frame-times FILE: each frame's milliseconds
    bool help = false;                      ///< --help
    bool version = false;                   ///< --version
};

struct ParsedOptions {
    std::optional<Options> options;  ///< set when the line is valid
    std::string error;               ///< the message naming the bad option otherwise
};

/// True for a replay checked headless without a screenshot: nothing of the run is ever drawn
/// or heard, so the renderer and its pictures are not made at all.
bool ChecksOnly(const Options& options);

/// Frames per simulated second of a headless run: --fps, else 60, or 10 for a checked replay.
int FramesPerSecond(const Options& options);

/// Parses the arguments after the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

/// The --help text.
std::string UsageText();

}  // namespace app
