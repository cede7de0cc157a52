/*
 * Compares each arrival counter with its configured threshold: a threshold of 3 passes from the
 * third arrival after a reset, and 0 passes at once. Nothing here resets a counter.
 */
#include "ads/OrvInterstitialCounter.h"

#include "data/OrvAppConfigurationData.h"

bool OrvInterstitialCounter::IsAllowShowAtHome(const OrvAppConfigurationData& config) const {
    return _homeCounter >= config.numArriveHomeBeforeDisplayInterstitial;
}

bool OrvInterstitialCounter::IsAllowShowAtMap(const OrvAppConfigurationData& config) const {
    return _mapCounter >= config.numArriveMapBeforeDisplayInterstitial;
}

bool OrvInterstitialCounter::IsCounterReachToShowAtGameover(
    const OrvAppConfigurationData& config) const {
    return _gameOverCounter >= config.numArriveGameOverBeforeDialplayInterstitial;
}
