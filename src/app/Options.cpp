/*
 * Turns the command line into an Options value in two stages. ParseOptions first walks the
 * arguments through two lookup tables, one for bare flags and one for options that take a value,
 * and stops at the first bad one. Once the whole line is read it checks the combinations, so the
 * order of the options doesn't matter there. An error returns a message and no options, so a
 * half-filled value never gets out. ChecksOnly and FramesPerSecond then derive settings from the
 * finished value.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {

namespace {

// The whole string must be a decimal integer. from_chars skips no blanks and takes no plus sign,
// so "60" gives 60 while "", " 60", "+60" and "60fps" give nothing, as does a number beyond an
// int's range. A minus sign is read, so callers check the range themselves.
std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A stop before the end means trailing text: "60fps" parses as 60 but leaves "fps" over.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseSeconds(const std::string& s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which the finite test turns away. Zero passes, and so
    // does an exponent: "1e3" is 1000 seconds.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is no integer. w and h are written only once both numbers have passed, so a bad size
// leaves them as they were.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto pw = ParseInt(s.substr(0, x));
    auto ph = ParseInt(s.substr(x + 1));
    // The null tests come first because the range tests dereference. Width may be 160 to 16384 and
    // height 120 to 16384, ends included.
    if (!pw || !ph || *pw < 160 || *ph < 120 || *pw > 16384 || *ph > 16384) return false;
    w = *pw;
    h = *ph;
    return true;
}

}  // namespace

// One string made of adjacent literals. Nothing ties it to the tables in ParseOptions, so a new
// option or a changed default has to be entered here as well.
std::string UsageText() {
    return "usage: hilldash [options]\n"
           "  --data-dir DIR      keep settings and files in DIR (default: the per-user folder)\n"
           "  --headless          no window or audio; simulated clock\n"
           "  --fps N             frames per second of the simulated clock (default 60; 10\n"
           "                      for a replay checked headless without a screenshot)\n"
           "  --scene NAME        start in scene NAME\n"
           "  --script FILE       run the timed commands in FILE (see docs/scripting.md)\n"
           "  --until SECONDS     stop after SECONDS of real (simulated when headless) time\n"
           "  --state-out FILE    at exit, write the scene, time, screen stack and settings as "
           "JSON\n"
           "  --log-times         prefix debug log lines with the real time since start\n"
           "  --screenshot FILE   at exit, write the last frame as PNG\n"
           "  --bot               let the autopilot drive\n"
           "  --new-player        let the autopilot drive as a new player would: the gas held\n"
           "                      and let go when the nose climbs, no look down the road\n"
           "  --replay FILE       play the recorded run in FILE and check that it comes out the\n"
           "                      same (see docs/replays.md); the stored progress is not touched\n"
           "  --ghost-out FILE    with --replay: write the run's ghost track to FILE once it\n"
           "                      verified (nothing is written when it does not)\n"
           "  --offline           the device reports no network for this run\n"
           "  --server URL        talk to the game server at URL for this run\n"
           "  --fullscreen        fullscreen window for this run\n"
           "  --size WxH          window size for this run (default 1280x720)\n"
           "  --renderer NAME     sdl (the accelerated renderer where there is one) or\n"
           "                      software (our own rasterizer into the window); sdl unless\n"
           "                      the platform draws better in software\n"
           "  --frame-times FILE  at exit, write each frame's milliseconds of simulation and\n"
           "                      drawing, one a line (a windowed run: the real clock)\n"
           "  --help              this text\n"
           "  --version           the game's version\n";
}

bool ChecksOnly(const Options& options) {
    return options.replay && options.headless && !options.screenshot;
}

int FramesPerSecond(const Options& options) {
    // A run's outcome never depends on the frame rate, and a checked replay shows nothing:
    // few frames, each running several physics steps, spend the time on the race itself.
    constexpr int kCheckFps = 10;
    // fpsGiven tells an explicit "--fps 60" from the default 60: a checked replay runs at 60 with
    // the first and at 10 with the second.
    return ChecksOnly(options) && !options.fpsGiven ? kCheckFps : options.fps;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options o;
    using Flag = std::function<void()>;
    using Valued = std::function<bool(const std::string&)>;
    // The handlers capture o by reference and run only inside the loop below, while o is alive.
    // Names match exactly, so "--fps=30" is an unknown option.
    const std::map<std::string, Flag> flags{
        {"--headless", [&] { o.headless = true; }},
        {"--log-times", [&] { o.logTimes = true; }},
        {"--bot", [&] { o.bot = true; }},
        {"--new-player",
         [&] {
             // Setting bot too means code that asks only for bot, such as the replay exclusion
             // below, covers this option as well.
             o.bot = true;
             o.newPlayer = true;
         }},
        {"--offline", [&] { o.offline = true; }},
        {"--fullscreen", [&] { o.fullscreen = true; }},
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };
    // Each handler returns whether its value is acceptable. Several store first and test
    // afterwards, which is harmless because a false result discards the whole of o. An option
    // given twice keeps its last value.
    const std::map<std::string, Valued> valued{
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--fps",
         [&](const std::string& v) {
             auto n = ParseInt(v);
             // The null test must come before the dereferences. 1 and 1000 are both accepted.
             if (!n || *n < 1 || *n > 1000) return false;
             o.fps = *n;
             o.fpsGiven = true;
             return true;
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--replay",
         [&](const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--ghost-out",
         [&](const std::string& v) {
             o.ghostOut = v;
             return !v.empty();
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--until",
         [&](const std::string& v) {
             // A value that doesn't parse leaves until empty, and that emptiness is itself the
             // failure result.
             o.until = ParseSeconds(v);
             return o.until.has_value();
         }},
        {"--state-out",
         [&](const std::string& v) {
             o.stateOut = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
        {"--renderer",
         [&](const std::string& v) {
             // Either accepted name gives the optional a value, so an explicit "sdl" (false) stays
             // distinct from no option at all (empty).
             o.softwareRenderer = v == "software";
             return v == "software" || v == "sdl";
         }},
        {"--frame-times",
         [&](const std::string& v) {
             o.frameTimes = v;
             return !v.empty();
         }},
        {"--server",
         [&](const std::string& v) {
             o.server = v;
             // Only the scheme is examined here, in lower case; the rest of the text is kept as
             // given.
             return v.starts_with("https://") || v.starts_with("http://");
         }},
    };
    bool sized = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            f->second();
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) return {std::nullopt, "unknown option '" + a + "'"};
        // Tested before the index moves on, so an option at the end of the line never reads past
        // the arguments.
        if (i + 1 >= args.size()) return {std::nullopt, "option '" + a + "' needs a value"};
        // Takes the next argument whatever it looks like and steps past it: in "--scene --bot" the
        // scene is named "--bot" and no bot is switched on.
        const std::string& value = args[++i];
        if (!v->second(value))
            return {std::nullopt, "bad value '" + value + "' for option '" + a + "'"};
        // Width and height alone can't show this, since "--size 1280x720" equals the defaults.
        sized = sized || a == "--size";
    }
    // A replay drives the car itself, on the stage it was recorded on.
    if (o.replay && (o.bot || o.script || o.scene))
        return {std::nullopt,
                "option '--replay' excludes '--bot', '--new-player', '--script' and '--scene'"};
    // Ghost output comes from a verified replay, so without one there would be nothing to write.
    if (o.ghostOut && !o.replay) return {std::nullopt, "option '--ghost-out' needs '--replay'"};
    // The simulated clock has no time of its own to measure.
    if (o.frameTimes && o.headless)
        return {std::nullopt, "options '--frame-times' and '--headless' exclude each other"};
    if (sized && o.fullscreen)
        return {std::nullopt, "options '--fullscreen' and '--size' exclude each other"};
    o.sized = sized;
    return {o, ""};
}

}  // namespace app
