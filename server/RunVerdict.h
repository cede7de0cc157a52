// What the check of a submitted run came to: verified, with the outcome the server drove it
// to and the set-up it started from, or refused with one line saying why. The verifier
// workers answer it as one JSON line; the pool reads it back.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace server {

struct RunVerdict {
    bool verified = false;
    bool retryLater = false;  ///< not refused: the run could not be checked now (busy, no verifier)
    std::string reason;       ///< why it was refused or not checked (empty when verified)
    std::string gameVersion;  ///< the game that recorded it
    int stage = 0;
    int car = 0;
    std::array<int, 5> tuning = {};  ///< engine, suspension, fuel, speed and nitro levels
    std::string ending;              ///< "won", "out of fuel", "on its roof", "stopped"
    float distance = 0;              ///< metres, the farthest reached
    int coins = 0;                   ///< coins earned in the run
    int steps = 0;                   ///< physics steps driven
    std::string fingerprint;  ///< SHA-256 (hex) of what was driven: the race's set-up and inputs
};

/// A refusal for reason.
RunVerdict Refused(std::string reason);
/// No verdict: the run could not be checked now, for reason.
RunVerdict NotChecked(std::string reason);
/// The verdict as one line of JSON (no line break inside).
std::string VerdictLine(const RunVerdict& verdict);
/// The verdict of a line, or none when the line is not one.
std::optional<RunVerdict> ParseVerdictLine(const std::string& line);

}  // namespace server
