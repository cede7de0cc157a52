/*
 * Decides whether a submitted replay holds up by driving it again in a fresh headless engine. The
 * cheap refusals come first: size, decoding, game version, set-up and claimed length, each needing
 * what the one before it established. Only then are the modules installed, the progress seeded,
 * the scene loaded and frames run until the player has an outcome or the time limit passes. The
 * platform services and their folder live as long as the checker and are shared by its checks,
 * while the settings and the engine are made anew for each call.
 */
#include "RunCheck.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Modules.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "content/Content.h"
#include "content/GameCatalog.h"
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplaySetup.h"
#include "replay/SetupCheck.h"

namespace server {

namespace {

// The race's tank: full at 100, 0.3 burnt a tick; once dry the car rolls 3 s more.
constexpr float kFullTank = 100;
constexpr float kBurnPerTick = 0.3f;
constexpr float kDryWaitSeconds = 3;

// `hilldash --replay FILE --headless`: nothing drawn or heard, no network.
app::Options Checking() {
    app::Options options;
    options.headless = true;
    options.offline = true;
    options.replay = "submitted run";
    return options;
}

// Takes the largest value over every car and upgrade level, so the bound built on it holds
// whichever car the run used. An empty catalog gives 0.
float LongestFuelTick(const content::GameCatalog& catalog) {
    float longest = 0;
    for (const content::CarInfo& car : catalog.cars())
        for (float tick : car.fuelUpgrade) longest = std::max(longest, tick);
    return longest;
}

// The stage's longest run, or none when the stage has no fuel cans to bound it.
int LongestRunOn(const content::StageInfo& stage, const content::GameCatalog& catalog,
                 float stepSeconds) {
    // Starting from the whole length caps the spacing there, and gaps of zero or less are skipped.
    // The smallest gap left is used for the whole stage, which overcounts cans rather than
    // undercounting them.
    float spacing = stage.length;
    for (float gap : stage.fuelSpacing)
        if (gap > 0) spacing = std::min(spacing, gap);
    return LongestRunSteps(stage.length, spacing, LongestFuelTick(catalog), stepSeconds);
}

// The run as the race saw it: what it started from that the race reads and what the player
// did. The coin balance, the stored best and the targets reached before change only what
// the race pays, so a copy of someone's run with other figures there is the same run.
std::string Fingerprint(replay::Replay run) {
    // The run is taken by value, so clearing these fields leaves the caller's replay as it was.
    run.setup.coins = 0;
    run.setup.bestDistance = 0;
    run.setup.targetsReached = 0;
    run.outcome.coinsEarned = 0;
    const std::string bytes = replay::Encode(run);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        // High four bits first, so the byte 0xAF becomes "af" and the digest 64 characters.
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

// The figures are copied from the claim, not from the player, so this is right only once the
// player has reproduced the run.
RunVerdict VerifiedAs(const replay::Replay& run) {
    RunVerdict v;
    v.verified = true;
    v.gameVersion = run.setup.gameVersion;
    v.stage = run.setup.stage;
    v.car = run.setup.car;
    std::copy(std::begin(run.setup.tuning), std::end(run.setup.tuning), v.tuning.begin());
    v.ending = replay::EndingName(run.outcome.ending);
    v.distance = run.outcome.distance;
    v.coins = run.outcome.coinsEarned;
    v.steps = run.outcome.endStep;
    v.fingerprint = Fingerprint(run);
    return v;
}

std::string Claimed(const replay::Replay& run, const replay::Outcome& outcome) {
    return replay::Describe(run.setup, outcome) + ", " + std::to_string(outcome.coinsEarned) +
           " coins, step " + std::to_string(outcome.endStep);
}

}  // namespace

int LongestRunSteps(float stageLength, float shortestFuelSpacing, float longestFuelTick,
                    float stepSeconds) {
    // The floor of 1 keeps a zero spacing from dividing by zero. A stage of 1000 with a spacing of
    // 300 gives 3 + 1 = 4 cans.
    const double cans = std::floor(stageLength / std::max(shortestFuelSpacing, 1.0f)) + 1;
    // 100 / 0.3 is 333.3, so a tank lasts 334 ticks. At 0.1 s a tick that is 33.4 s, or 36.4 s
    // with the roll; five tanks at a step of 0.02 s come to about 9100 steps.
    const double ticks = std::ceil(kFullTank / kBurnPerTick);
    const double tankSeconds = ticks * longestFuelTick + kDryWaitSeconds;
    // The tank the run starts with, one more for every can.
    const double steps = std::ceil((cans + 1) * tankSeconds / stepSeconds);
    // Capped while still a double, because converting a value too large for int is undefined.
    return static_cast<int>(std::min(steps, 1e9));
}

// Members are destroyed in reverse order, so the services go before the folder they were opened
// on.
struct RunCheck::Scratch {
    std::optional<app::ScratchFolder> own;
    std::unique_ptr<platform::Services> services;
};

RunCheck::RunCheck(const std::string& dataDir) : scratch_(std::make_unique<Scratch>()) {
    std::string folder = dataDir;
    if (folder.empty()) folder = scratch_->own.emplace().path();
    if (folder.empty()) {
        problem_ = "cannot make a scratch folder";
        return;
    }
    scratch_->services = std::make_unique<platform::Services>(folder, true);
    if (!scratch_->services->problem().empty()) problem_ = scratch_->services->problem();
}

// Defined here because Scratch is an incomplete type in the header, and unique_ptr needs the whole
// type to delete it.
RunCheck::~RunCheck() = default;

RunVerdict RunCheck::Check(const std::string& bytes) {
    // Must stay first: without a folder the constructor returns before making the services, and
    // the code below dereferences them.
    if (!problem_.empty()) return Refused("the run could not be checked: " + problem_);
    if (bytes.size() > replay::kMaxReplayBytes) return Refused("larger than a replay can be");
    std::string why;
    std::optional<replay::Replay> run = replay::Decode(bytes, &why);
    if (!run) return Refused(why);
    if (run->setup.gameVersion != HD_VERSION)
        return Refused("recorded by game version " + run->setup.gameVersion +
                       "; this server plays version " + HD_VERSION);

    // Every run starts from stored settings of its own, seeded with its set-up alone.
    platform::LogCapture quiet;
    platform::Settings settings(":memory:");
    scratch_->services->SetScratchSettings(&settings);
    // Declared after settings, so on every return it detaches them from the services before they
    // are destroyed. The engine, declared later still, is gone by then.
    struct Restore {
        platform::Services& services;
        ~Restore() { services.SetScratchSettings(nullptr); }
    } restore{*scratch_->services};

    const app::Options options = Checking();
    engine::Engine engine(std::make_unique<engine::SimulatedClock>(app::FramesPerSecond(options)));
    content::RegisterContent(engine);
    const content::GameCatalog& catalog = content::GameCatalog::Get();
    const float step = engine.time().fixedDeltaTime;
    const replay::SetupVerdict setup =
        replay::CheckSetup(run->setup, app::GameRangeOf(catalog, step));
    // The stage lookup below is dereferenced unchecked, so it relies on the set-up having passed.
    if (!setup.ok()) return Refused(setup.reason);
    const int longest = LongestRunOn(*catalog.Stage(run->setup.stage), catalog, step);
    if (run->outcome.endStep > longest)
        return Refused("claims " + std::to_string(run->outcome.endStep) +
                       " steps; a run on stage " + std::to_string(run->setup.stage) +
                       " lasts at most " + std::to_string(longest));

    app::RunnerHooks hooks;
    app::InstallModules(engine, options, hooks);
    replay::SeedProgress(run->setup);
    auto* player = engine.AddModule<replay::ReplayPlayer>(*run);
    engine.LoadSceneNow(replay::StageScene(run->setup.stage));
    const double limit = app::PlaybackLimitSeconds(*run);
    while (!player->outcome() && engine.time().realtimeSinceStartup < limit) engine.Frame();
    if (player->Reproduced()) return VerifiedAs(*run);
    // Empty when the time limit ended the loop before the run did.
    const auto& got = player->outcome();
    return Refused("does not reproduce (claimed " + Claimed(*run, run->outcome) + "; driven " +
                   (got ? Claimed(*run, *got) : std::string("past its end without ending")) + ")");
}

}  // namespace server
