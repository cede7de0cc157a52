/*
 * Converts the ad configuration to and from JSON. The member names are spelled out once for
 * writing and once for reading, so the two lists must be kept in step. Text passes through
 * ParseRecord, which logs malformed input itself, and then through FromJson, which fills a default
 * record and logs the reader's first error.
 */
#include "data/OrvAppConfigurationData.h"

#include "data/JsonRecordReader.h"
#include "platform/log.h"

namespace {
// Shared by both failure paths, unparsable text and an unreadable member, so their log lines begin
// alike.
constexpr const char* kLogPrefix = "OrvAppConfigurationData: cannot read the record: ";
}  // namespace

nlohmann::ordered_json OrvAppConfigurationData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["isBannerEnabled"] = isBannerEnabled;
    out["isEnabledInterstitialHomeScreen"] = isEnabledInterstitialHomeScreen;
    out["isEnabledInterstitialMapScreen"] = isEnabledInterstitialMapScreen;
    out["isEnabledInterstitialGameOver"] = isEnabledInterstitialGameOver;
    out["numArriveHomeBeforeDisplayInterstitial"] = numArriveHomeBeforeDisplayInterstitial;
    out["numArriveMapBeforeDisplayInterstitial"] = numArriveMapBeforeDisplayInterstitial;
    // This spelling is part of the JSON form: changing it here but not in FromJson would leave the
    // written value unread and the field at its default of 1.
    out["numArriveGameOverBeforeDialplayInterstitial"] =
        numArriveGameOverBeforeDialplayInterstitial;
    return out;
}

std::optional<OrvAppConfigurationData> OrvAppConfigurationData::FromJson(
    const nlohmann::ordered_json& value) {
    OrvAppConfigurationData config;
    JsonRecordReader reader(value);
    reader.ReadBool("isBannerEnabled", config.isBannerEnabled);
    reader.ReadBool("isEnabledInterstitialHomeScreen", config.isEnabledInterstitialHomeScreen);
    reader.ReadBool("isEnabledInterstitialMapScreen", config.isEnabledInterstitialMapScreen);
    reader.ReadBool("isEnabledInterstitialGameOver", config.isEnabledInterstitialGameOver);
    reader.ReadInt("numArriveHomeBeforeDisplayInterstitial",
                   config.numArriveHomeBeforeDisplayInterstitial);
    reader.ReadInt("numArriveMapBeforeDisplayInterstitial",
                   config.numArriveMapBeforeDisplayInterstitial);
    reader.ReadInt("numArriveGameOverBeforeDialplayInterstitial",
                   config.numArriveGameOverBeforeDialplayInterstitial);
    // One check after the last read is enough because the reader keeps its first failure; a partly
    // filled config is dropped, not returned.
    if (!reader.ok()) {
        platform::Log::Debug(kLogPrefix + reader.error());
        return std::nullopt;
    }
    return config;
}

std::optional<OrvAppConfigurationData> OrvAppConfigurationData::FromJsonText(
    std::string_view text) {
    return JsonRecordReader::ParseRecord(
        text, kLogPrefix, [](const JsonRecordReader::Json& v) { return FromJson(v); });
}
