// What one run earned and what for: the race manager books every coin it credits under where
// it came from, so the end screens can list the run's coins as lines that add up to what the
// balance actually grew by. A coin the balance had no room for (it is full) is booked as 0.
#pragma once

#include <array>
#include <cstddef>

/// Where a run's coins come from, in the order the end screens list them.
enum class CoinSource { Targets = 0, Air = 1, Flips = 2, Road = 3, Win = 4 };

/// Every source, in list order.
inline constexpr std::array<CoinSource, 5> kCoinSources = {
    CoinSource::Targets, CoinSource::Air, CoinSource::Flips, CoinSource::Road, CoinSource::Win};

class RunEarnings {
  public:
    /// Books coins actually credited under source.
    void Add(CoinSource source, int coins);
    /// The coins booked under source.
    int Of(CoinSource source) const { return bySource_[Index(source)]; }
    /// All the coins of the run.
    int Total() const;

    bool operator==(const RunEarnings&) const = default;

  private:
    static std::size_t Index(CoinSource source) { return static_cast<std::size_t>(source); }
    std::array<int, kCoinSources.size()> bySource_{};
};

/// How a finished run stands, as its end screen shows it.
struct RunResult {
    RunEarnings earnings;
    int targetsReached = 0;  ///< the stage's targets reached so far (this run's included)
    int targetCount = 0;     ///< the stage's number of targets
    int targetsThisRun = 0;  ///< targets first reached in this run
    bool newBest = false;    ///< the run beat the best distance of the car on the stage
    bool operator==(const RunResult&) const = default;
};
