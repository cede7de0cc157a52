// How many 60-second runs the server's run checkers verify a second: the bot's first minute on
// "Level0" (recorded in this binary first) sent again and again to a pool of hilldash-verify
// workers, as POST /api/runs does, each answer checked to be "verified". One worker on its own
// is one core's work; then two workers side by side with two senders. The target is 25 runs a
// second per core.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "VerifierPool.h"
#include "platform/log.h"
#include "replay/ReplayFile.h"
#include "support/BotMinute.h"

namespace {

constexpr double kTargetPerCore = 25;
constexpr int kRunsPerSender = 40;

// Runs verified a second by workers workers, each fed by a sender of its own; -1 when a run
// did not verify.
double RunsPerSecond(const std::string& run, int workers) {
    server::VerifierSettings settings;
    settings.program = HD_VERIFY_BINARY;
    settings.workers = workers;
    server::VerifierPool pool(settings);
    // Every worker up and warm before the clock starts.
    std::vector<std::thread> warm;
    for (int i = 0; i < workers; ++i) warm.emplace_back([&] { pool.Verify(run); });
    for (auto& t : warm) t.join();
    bool allVerified = true;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> senders;
    for (int i = 0; i < workers; ++i)
        senders.emplace_back([&] {
            for (int n = 0; n < kRunsPerSender; ++n)
                if (!pool.Verify(run).verified) allVerified = false;
        });
    for (auto& t : senders) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return allVerified ? workers * kRunsPerSender / seconds : -1;
}

}  // namespace

int main() {
    replay::Replay minute;
    {
        platform::LogCapture quiet;
        minute = bench::RecordBotMinute();
    }
    const std::string run = replay::Encode(minute);
    const double raced = minute.outcome.endStep * (minute.setup.stepMicros / 1e6);
    std::printf("a %.1f s run (%d steps, %zu bytes), %d runs a sender\n", raced,
                minute.outcome.endStep, run.size(), kRunsPerSender);
    for (int workers : {1, 2}) {
        const double perSecond = RunsPerSecond(run, workers);
        if (perSecond < 0) {
            std::printf("%d worker(s): a run did not verify\n", workers);
            return 1;
        }
        std::printf(
            "%d worker(s): %.1f verified runs a second, %.1f per core: ratio %.2f to the target "
            "of %.0f per core\n",
            workers, perSecond, perSecond / workers, perSecond / workers / kTargetPerCore,
            kTargetPerCore);
    }
    return 0;
}
