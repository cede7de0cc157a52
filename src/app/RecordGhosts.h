// The ghost of a board's record, made on this device: the record's replay (fetched by the
// boards) is read by the replay reader's rules and its set-up checked as any replay's, then
// played headless by the game itself in a process of its own (`hilldash --replay FILE
// --headless --ghost-out TRACK`), so whatever the file does, it does it to that process. A run
// that verifies there leaves its ghost track, which is armed for the races of its car on its
// stage; one that does not, or that takes longer than kLimitSeconds, is refused with one debug
// line ("Boards: refused the record's run 17: does not reproduce"), and nothing is armed.
// Headless, where a second of the game passes in a fraction of one on the wall, the frame
// waits for the playback, so a scripted run comes out the same however loaded the machine is.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/RecordBoards.h"
#include "engine/core/Module.h"
#include "platform/process.h"
#include "replay/ReplayFile.h"

namespace online {
class BoardClient;
}

namespace app {

class RecordGhosts : public engine::EngineModule {
  public:
    /// waits: the frame waits for the playback (headless runs).
    explicit RecordGhosts(bool waits) : waits_(waits) {}

    /// Seconds of wall time the playback of a record may take (a 200 s run of the first
    /// stage plays in about 0.15 s here).
    static constexpr double kLimitSeconds = 30;

    /// Makes the ghost of record (on stage) from its replay's bytes; done runs once, from a
    /// later frame.
    void Make(const BoardEntry& record, int stage, const std::string& bytes,
              std::function<void(RecordRaceAnswer)> done);
    /// The game program that plays records (this one unless told: a test names the game's).
    void SetProgram(std::string program) { program_ = std::move(program); }
    /// Looks whether the playback has ended.
    void Pump(engine::Engine& engine) override;

  private:
    struct Job {
        BoardEntry record;
        int stage = 0;
        replay::Replay run;
        std::string ghostPath;
        std::unique_ptr<platform::ChildProcess> process;
        std::chrono::steady_clock::time_point deadline;
        std::function<void(RecordRaceAnswer)> done;
    };
    void Refuse(const BoardEntry& record, const std::string& why,
                const std::function<void(RecordRaceAnswer)>& done);
    std::optional<std::string> Vet(const BoardEntry& record, int stage,
                                   const std::optional<replay::Replay>& run,
                                   const std::string& decodeWhy) const;
    void Finish(Job& job);

    bool waits_ = false;
    std::string program_ = platform::SelfExecutable();
    std::optional<Job> job_;
};

/// Adds the module and makes it the boards' ghost maker.
void InstallRecordGhosts(engine::Engine& engine, online::BoardClient& boards, bool headless);

}  // namespace app
