// The game server's checked boards as the game shows them: GET /api/leaderboards/{stage}
// (over every car, or ?car=N) through the game's HTTP client, with the player's token when a
// login left one, so the answer holds the player's place. Each answer is read defensively: one
// that is not a board (malformed, a place out of order, a distance that is no distance) is
// refused with one debug line and changes nothing shown or kept. A good answer is kept in the
// data folder (boards/stage0-all.json, boards/stage0-car2.json) with the time it was fetched,
// so offline, and at the next start, the last copy is shown with its age. The rank the server
// gave a submitted run (POST /api/runs, sent by RunSender) is kept beside them
// (boards/stage0-rank.json). Names are shown as the screens can set them: valid UTF-8 without
// control, format or direction characters, blanks run together, at most 24 characters.
// Every line of the debug log it writes starts "Boards: ".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/RecordBoards.h"
#include "engine/core/Module.h"

namespace online {

/// The name as the boards show it ("Player" when nothing showable is left).
std::string ShownName(std::string_view raw);

/// The board in a server answer (or a kept copy), or none with why set to one line.
std::optional<BoardCopy> ReadBoard(std::string_view body, std::string* why);

class BoardClient : public engine::EngineModule, public RecordBoards {
  public:
    /// Places of a board the screens show.
    static constexpr size_t kShownPlaces = 10;
    /// The largest replay a record can be (the server takes no larger run).
    static constexpr size_t kMaxReplayBytes = 64 * 1024;

    /// Makes the record's ghost from its replay's bytes and arms it; done runs once.
    using GhostMaker = std::function<void(const BoardEntry& record, int stage, std::string bytes,
                                          std::function<void(RecordRaceAnswer)> done)>;

    /// Boards of the server at rootApi, kept in dataDir/boards.
    BoardClient(std::string rootApi, std::string dataDir);
    ~BoardClient() override;
    BoardClient(const BoardClient&) = delete;
    BoardClient& operator=(const BoardClient&) = delete;

    std::optional<BoardCopy> Board(int stage, int car) const override;
    void Refresh(int stage, int car) override;
    bool Fetching(int stage, int car) const override;
    std::optional<int> StageRank(int stage) const override;
    void RaceTheRecord(int stage, int car, std::function<void(RecordRaceAnswer)> done) override;
    long long Now() const override;

    /// A verified answer of POST /api/runs: its rank becomes the stage's, and the stage's
    /// boards are fetched afresh the next time they are shown.
    void NoteSubmitted(const nlohmann::ordered_json& answer);
    /// Who makes the ghost of a fetched record (the app: it plays the run headless).
    void SetGhostMaker(GhostMaker maker) { ghostMaker_ = std::move(maker); }
    /// The clock of the copies' ages (tests set one).
    void SetClock(std::function<long long()> clock) { clock_ = std::move(clock); }

  private:
    using Key = std::pair<int, int>;  // stage, car (kAllCars for every car)
    struct Rank {
        int rank = 0;
        long long at = 0;
    };
    void Answered(Key key, bool signedIn, long status, bool networkError, const std::string& body);
    void FetchFailed(const std::string& why);
    void Fetch(Key key, bool withToken);
    void FetchRecordReplay(int stage, const BoardEntry& record,
                           std::function<void(RecordRaceAnswer)> done);
    std::string CopyPath(Key key) const;
    std::string RankPath(int stage) const;
    void Keep(Key key, const BoardCopy& copy);
    const BoardCopy* Copy(Key key) const;
    std::optional<Rank> KeptRank(int stage) const;
    std::string Token() const;

    std::string rootApi_;
    std::string dir_;
    // Fetched in this run, or read from the folder the first time a board is asked for.
    mutable std::map<Key, BoardCopy> copies_;
    mutable std::set<Key> lookedIn_;
    std::set<Key> fetching_;
    std::map<int, Rank> submitted_;  // ranks the server gave runs sent in this run
    GhostMaker ghostMaker_;
    std::function<long long()> clock_;
    /// Shared with the completions of requests in flight, which may outlive the client.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
