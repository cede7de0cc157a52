// The ad configuration record: which ads may show and how many arrivals are counted before an
// interstitial is due. The player data store holds one with these defaults; the game server
// can deliver one as JSON (members under the field names, read the same way as the progress
// record: unknown members ignored, absent ones left at the defaults, names matched ignoring
// case when no exact match exists; a failure logs one "OrvAppConfigurationData: " line).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class OrvAppConfigurationData {
  public:
    /// Banners may be shown.
    bool isBannerEnabled = true;
    /// An interstitial may be shown on arriving at the home screen.
    bool isEnabledInterstitialHomeScreen = false;
    /// An interstitial may be shown on arriving at the stage map.
    bool isEnabledInterstitialMapScreen = false;
    /// An interstitial may be shown at game over.
    bool isEnabledInterstitialGameOver = true;
    /// Arrivals at home counted before an interstitial is due.
    int numArriveHomeBeforeDisplayInterstitial = 1;
    /// Arrivals at the map counted before an interstitial is due.
    int numArriveMapBeforeDisplayInterstitial = 1;
    /// Game overs counted before an interstitial is due.
    int numArriveGameOverBeforeDialplayInterstitial = 1;

    bool operator==(const OrvAppConfigurationData&) const = default;

    /// The JSON object of this record, members in field order.
    nlohmann::ordered_json ToJson() const;
    /// Reads a record from a JSON value; none (and one log line) when it cannot be read.
    static std::optional<OrvAppConfigurationData> FromJson(const nlohmann::ordered_json& value);
    /// Reads a record from JSON text; none (and one log line) for malformed text.
    static std::optional<OrvAppConfigurationData> FromJsonText(std::string_view text);
};
