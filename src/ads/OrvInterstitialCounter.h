// How many times the player arrived at home, at the stage map and at a race-over screen since
// the last interstitial there. In memory only: every app start begins at 0.
#pragma once

class OrvAppConfigurationData;

class OrvInterstitialCounter {
  public:
    int _homeCounter = 0;      ///< arrivals at home since its last interstitial
    int _mapCounter = 0;       ///< arrivals at the stage map since its last interstitial
    int _gameOverCounter = 0;  ///< race-over screens since the last race-over ad

    void ArrivedHome() { ++_homeCounter; }
    void ArriveMap() { ++_mapCounter; }
    void ArriveGameOver() { ++_gameOverCounter; }
    void ResetArriveHome() { _homeCounter = 0; }
    void ResetArriveMap() { _mapCounter = 0; }
    void ResetArriveGameOver() { _gameOverCounter = 0; }

    /// The counters at or above their thresholds in config.
    bool IsAllowShowAtHome(const OrvAppConfigurationData& config) const;
    bool IsAllowShowAtMap(const OrvAppConfigurationData& config) const;
    bool IsCounterReachToShowAtGameover(const OrvAppConfigurationData& config) const;
};
