// What the ghost costs a race: a 30 s bot race on "Level0", every frame simulated and drawn in
// software at 1280x720 as a window would, with the best run's ghost beside the car and without
// it (the switch off), in turns, five times each, in the same binary. The ghost is drawn from
// the poses kept with the best run: a pose eased out of the track and three more pictures per
// frame. Prints the ratio of the median frames, race with ghost / race without.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/log.h"
#include "replay/RaceGhost.h"
#include "screens/settings/GhostButton.h"
#include "support/FreshDir.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kFps = 60;
constexpr int kRaceFrames = 30 * kFps;
constexpr int kTurns = 5;

// The game headless with the bot driving and the replays (so the ghost) installed.
struct Game : bench::HeadlessGame {
    explicit Game(const std::string& dir) : HeadlessGame(dir, kFps, true) {
        app::InstallReplays(engine);
    }
};

struct Frames {
    std::vector<double> whole;     // simulated and drawn, ms
    std::vector<double> simulate;  // the simulation alone, ms
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The bot's first 40 s on the stage, kept as the best run with its ghost track.
void KeepBestRun(const std::string& dir) {
    Game game(dir);
    game.engine.LoadSceneNow("Level0");
    for (int i = 0; i < 40 * kFps; ++i) game.engine.Frame();
    game.engine.LoadSceneNow("Home");  // the run is kept as one stopped here
}

// One race; false when the ghost was wanted and did not come.
bool Race(const std::string& dir, bool ghost, Frames& out) {
    Game game(dir);
    platform::Prefs().SetInt(GhostButton::kGhostKey, ghost ? 0 : 1);
    game.engine.LoadSceneNow("Level0");
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kRaceFrames; ++i) {
        const auto start = Clock::now();
        game.engine.Frame();
        const auto simulated = Clock::now();
        game.renderer->DrawFrame();
        const auto drawn = Clock::now();
        out.simulate.push_back(
            std::chrono::duration<double, std::milli>(simulated - start).count());
        out.whole.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
    }
    const bool shown = game.engine.GetModule<replay::RaceGhost>()->body() != nullptr;
    return shown == ghost;
}

}  // namespace

int main() {
    const std::string dir = bench::FreshDir("hilldash-bench-ghost");
    KeepBestRun(dir);
    Frames with, without;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (!Race(dir, true, with) || !Race(dir, false, without)) {
            std::fprintf(stderr, "race_ghost: the ghost did not come (or did when switched off)\n");
            return 1;
        }
    }
    const double whole = Median(with.whole), wholeBare = Median(without.whole);
    const double sim = Median(with.simulate), simBare = Median(without.simulate);
    std::printf(
        "a 30 s bot race on Level0, %d frames each, %d turns each way, software 1280x720:\n"
        "  frame (simulated and drawn): median %.3f ms with the ghost, %.3f ms without: "
        "ratio %.3f\n"
        "  simulation alone:            median %.3f ms with the ghost, %.3f ms without: "
        "ratio %.3f\n",
        kRaceFrames, kTurns, whole, wholeBare, whole / wholeBare, sim, simBare, sim / simBare);
    return 0;
}
