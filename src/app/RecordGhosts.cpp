/*
 * Turns a board record's replay into a ghost to race against, across several frames. Make decodes
 * and vets the bytes, writes them to disk and starts a child process; Pump watches that process,
 * and Finish reads its exit code and ghost file before arming the race ghost. At most one job
 * exists at a time, held in job_, and an empty job_ means idle. Failures are logged in detail but
 * reach the caller only as a short text key.
 */
#include "app/RecordGhosts.h"

#include <cstdio>
#include <filesystem>

#include "app/ReplayRun.h"
#include "content/GameCatalog.h"
#include "engine/core/Engine.h"
#include "online/BoardClient.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/services.h"
#include "replay/ByteCodec.h"
#include "replay/GhostTrack.h"
#include "replay/RaceGhost.h"
#include "replay/ReplayStore.h"
#include "replay/SetupCheck.h"

namespace app {

namespace {

std::string RunName(const BoardEntry& record) {
    return "the record's run " + std::to_string(record.runId);
}

// The label the ghost is shown with; a distance of 1234.56 gives "1234.6 m" after the name.
std::string Holder(const BoardEntry& record) {
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.1f m", record.distance);
    return record.name + ", " + metres;
}

}  // namespace

// For a record that is itself turned down. Trouble with the folder, the file or starting the
// process answers "txt-records-no-ghost" instead, so the player can be told the two apart.
void RecordGhosts::Refuse(const BoardEntry& record, const std::string& why,
                          const std::function<void(RecordRaceAnswer)>& done) {
    platform::Log::Debug("Boards: refused " + RunName(record) + ": " + why);
    if (done) done({false, "txt-records-refused"});
}

// Returns the reason to refuse, or nothing when the run may be played. The decode test has to stay
// first, since the later ones dereference run.
std::optional<std::string> RecordGhosts::Vet(const BoardEntry& record, int stage,
                                             const std::optional<replay::Replay>& run,
                                             const std::string& decodeWhy) const {
    if (!run) return decodeWhy;
    if (run->setup.stage != stage || run->setup.car != record.car)
        return "it is a run of car " + std::to_string(run->setup.car) + " on stage " +
               std::to_string(run->setup.stage) + ", not the board's";
    // The versions must be equal as text, so even a neighbouring version is refused.
    if (run->setup.gameVersion != HD_VERSION)
        return "recorded by game version " + run->setup.gameVersion + "; this game is " +
               HD_VERSION;
    // The recorded set-up is checked against the physics step this engine is using now.
    const float step = engine::Engine::Current().time().fixedDeltaTime;
    const replay::SetupVerdict setup =
        replay::CheckSetup(run->setup, GameRangeOf(content::GameCatalog::Get(), step));
    if (!setup.ok()) return setup.reason;
    return std::nullopt;
}

void RecordGhosts::Make(const BoardEntry& record, int stage, const std::string& bytes,
                        std::function<void(RecordRaceAnswer)> done) {
    // This happens before the new bytes are looked at, so the older job ends even if the new
    // record is then refused. Its caller gets an empty message, as there is no error to show.
    if (job_) {
        // A newer press wins: the ghost being made is for a race no one waits for now.
        job_->process.reset();
        if (job_->done) job_->done({false, ""});
        job_.reset();
    }
    std::string why;
    const std::optional<replay::Replay> run = replay::Decode(bytes, &why);
    if (const auto bad = Vet(record, stage, run, why)) return Refuse(record, *bad, done);

    const std::string dataDir = platform::Services::Current().dataDir();
    // Both names are fixed, so each record overwrites the last one's files. That works because
    // only one job runs at a time.
    const std::string replayPath = replay::ReplaysDir(dataDir) + "/record.replay";
    const std::string ghostPath = replay::ReplaysDir(dataDir) + "/record.ghost";
    std::string error = platform::PrepareFolder(replay::ReplaysDir(dataDir), "replay folder");
    if (error.empty()) platform::ReplaceFile(replayPath, bytes, error);
    if (!error.empty()) {
        platform::Log::Debug("Boards: no ghost of " + RunName(record) + ": " + error);
        if (done) done({false, "txt-records-no-ghost"});
        return;
    }
    std::error_code ec;
    // Clears an earlier record's ghost, so a playback that writes none can't leave the old one to
    // be read. The error code keeps a missing file from throwing.
    std::filesystem::remove(ghostPath, ec);
    auto process = platform::ChildProcess::Start(
        program_, {"--replay", replayPath, "--headless", "--ghost-out", ghostPath}, &why);
    if (!process) {
        platform::Log::Debug("Boards: no ghost of " + RunName(record) + ": " + why);
        if (done) done({false, "txt-records-no-ghost"});
        return;
    }
    const auto limit = std::chrono::duration<double>(kLimitSeconds);
    // Set only after the process has started, so Pump never sees a job without one. The decoded
    // run is kept for Finish to compare the track with.
    job_ = Job{record,
               stage,
               *run,
               ghostPath,
               std::move(process),
               std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit),
               std::move(done)};
}

void RecordGhosts::Pump(engine::Engine&) {
    if (!job_) return;
    // In a headless run this blocks the frame until the playback ends or the limit passes; the
    // tests below then handle both cases as in a windowed run.
    if (waits_) job_->process->WaitFor(kLimitSeconds);
    if (!job_->process->Ended()) {
        if (std::chrono::steady_clock::now() < job_->deadline) return;
        job_->process->Kill();
        // The job leaves job_ before its callback runs, so a callback that calls Make finds no job
        // in progress and the new one isn't wiped afterwards.
        Job job = std::move(*job_);
        job_.reset();
        return Refuse(job.record, "its playback did not end within the time a run may take",
                      job.done);
    }
    Job job = std::move(*job_);
    job_.reset();
    Finish(job);
}

void RecordGhosts::Finish(Job& job) {
    const int code = job.process->exitCode();
    // 1 is what ReportPlayback returns for a run that doesn't reproduce. Other non-zero codes mean
    // the playback stopped for some other reason and are logged with their number.
    if (code == 1) return Refuse(job.record, "does not reproduce", job.done);
    if (code != 0)
        return Refuse(job.record, "its playback stopped (exit code " + std::to_string(code) + ")",
                      job.done);
    const platform::FileText file = platform::ReadTextFile(job.ghostPath, replay::kMaxGhostBytes);
    // Starts as the read error; if the file was read, DecodeGhost can put its own reason here
    // instead.
    std::string why = file.error;
    std::optional<replay::GhostTrack> track =
        file.text ? replay::DecodeGhost(*file.text, &why) : std::nullopt;
    if (!track) return Refuse(job.record, "no ghost track came of it: " + why, job.done);
    // A readable track isn't enough: it must carry the checksum that ends this run's encoded form
    // and stop at the same step.
    if (track->replayChecksum != replay::bytes::TrailingU32(replay::Encode(job.run)) ||
        track->endStep != job.run.outcome.endStep)
        return Refuse(job.record, "its ghost track belongs to another run", job.done);
    auto* ghost = engine::Engine::Current().GetModule<replay::RaceGhost>();
    if (!ghost) return Refuse(job.record, "this game shows no ghosts", job.done);
    ghost->RaceAgainst(std::move(*track), job.stage, job.record.car, Holder(job.record));
    platform::Log::Debug("Boards: the ghost of " + RunName(job.record) + " (" + Holder(job.record) +
                         ") is ready");
    if (job.done) job.done({true, ""});
}

void InstallRecordGhosts(engine::Engine& engine, online::BoardClient& boards, bool headless) {
    auto* ghosts = engine.AddModule<RecordGhosts>(headless);
    // The lambda holds a plain pointer to the module, so boards must not call it once the engine
    // has dropped the module.
    boards.SetGhostMaker([ghosts](const BoardEntry& record, int stage, std::string bytes,
                                  std::function<void(RecordRaceAnswer)> done) {
        ghosts->Make(record, stage, bytes, std::move(done));
    });
}

}  // namespace app
