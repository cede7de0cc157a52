// A recorded run: what the player did, step by step, and how the run ended. The engine is
// deterministic, so the inputs alone bring the same race back. The byte format is described
// in docs/replays.md; Decode refuses anything it cannot trust (cut short, damaged, from a
// newer game, not a replay at all) with one line saying why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace replay {

/// The format version this build writes and the newest it reads.
inline constexpr int kFormatVersion = 1;

/// How a run ended.
enum class Ending : uint8_t { Won = 0, OutOfFuel = 1, OnItsRoof = 2, Stopped = 3 };

/// "won", "out of fuel", "on its roof", "stopped".
const char* EndingName(Ending ending);

/// The player's set-up at the start of the run: everything the race reads from the progress.
struct RaceSetup {
    std::string gameVersion;  ///< the game that recorded it
    int stage = 0;
    int car = 0;
    int tuning[5] = {};      ///< engine, suspension, fuel, speed and nitro levels
    int nitroCharges = 0;    ///< charges in store at the start
    int coins = 0;           ///< the coin balance at the start (shown in the race)
    float bestDistance = 0;  ///< this car's stored best on this stage, metres
    int targetsReached = 0;  ///< the stage's level targets reached before
    int stepMicros = 20000;  ///< length of one physics step, microseconds
};

/// What the run came to.
struct Outcome {
    Ending ending = Ending::Stopped;
    float distance = 0;   ///< metres, the farthest reached
    int coinsEarned = 0;  ///< the balance at the end minus the balance at the start
    int endStep = 0;      ///< physics steps the car drove (reads of its input)
    bool operator==(const Outcome&) const = default;
};

/// A stretch of equal drive input.
struct DriveRun {
    int steps = 0;
    float input = 0;
};

/// Something that happened between two physics steps.
enum class EventKind : uint8_t { Nitro = 1, SpacePush = 2, Pause = 3 };

struct ReplayEvent {
    int step = 0;  ///< it happened before the input read of this step (0 = the first)
    EventKind kind = EventKind::Nitro;
};

struct Replay {
    RaceSetup setup;
    Outcome outcome;
    std::vector<DriveRun> drive;      ///< in step order; the steps add up to outcome.endStep
    std::vector<ReplayEvent> events;  ///< in step order
};

/// The bytes of a replay.
std::string Encode(const Replay& replay);

/// The replay in bytes, or none with why set to one line ("cut short", "damaged or cut short
/// (checksum)", "made by a newer game (format 7)", "not a replay").
std::optional<Replay> Decode(const std::string& bytes, std::string* why);

/// Files larger than this are refused unread (hours of racing fit easily).
inline constexpr size_t kMaxReplayBytes = 1 << 20;

/// One line for the player: "stage 0, car 2, won at 3700.0 m".
std::string Describe(const RaceSetup& setup, const Outcome& outcome);

}  // namespace replay
