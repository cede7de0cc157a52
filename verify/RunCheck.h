// Checks one submitted run the way the game would play it: the file is read by the replay
// reader's rules, a run of another game version is refused, the set-up must be one this game
// could have raced from, and the run is then driven again headless (no renderer, no sound,
// no network, a fresh engine and fresh stored settings) until it ends or passes the longest a
// run on its stage can last. Only a run that ends exactly as it claims is verified.
#pragma once

#include <memory>
#include <string>

#include "RunVerdict.h"

namespace platform {
class Services;
}

namespace server {

class RunCheck {
  public:
    /// A checker for runs of this game's version, over the data folder dataDir, or over a
    /// scratch folder of its own (removed with it) when none is given.
    explicit RunCheck(const std::string& dataDir = "");
    ~RunCheck();
    RunCheck(const RunCheck&) = delete;
    RunCheck& operator=(const RunCheck&) = delete;

    /// Why the checker cannot work (no scratch folder), or empty.
    const std::string& problem() const { return problem_; }
    /// The verdict on the bytes of one replay file.
    RunVerdict Check(const std::string& bytes);

  private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    std::string problem_;
};

/// The most physics steps a run on a stage of this length can last, whatever the car: every
/// fuel can the stage holds taken at the last moment with the longest-lasting tank.
int LongestRunSteps(float stageLength, float shortestFuelSpacing, float longestFuelTick,
                    float stepSeconds);

}  // namespace server
