/*
 * Builds the outcome of a run check and carries it as text: VerdictLine writes a RunVerdict as
 * compact JSON and ParseVerdictLine reads it back. The "verified" flag decides which other keys
 * the line holds, so a field added to one function must be added to the other. retryLater is not
 * written, so a parsed verdict has it false.
 */
#include "RunVerdict.h"

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

RunVerdict Refused(std::string reason) {
    RunVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

RunVerdict NotChecked(std::string reason) {
    // Starts from a refusal, so verified stays false and only retryLater tells the two apart.
    RunVerdict verdict = Refused(std::move(reason));
    verdict.retryLater = true;
    return verdict;
}

std::string VerdictLine(const RunVerdict& v) {
    // Invalid UTF-8 (a version text from the file) is replaced, never thrown on.
    constexpr auto kReplace = Json::error_handler_t::replace;
    if (!v.verified)
        return Json{{"verified", false}, {"reason", v.reason}}.dump(-1, ' ', false, kReplace);
    const Json doc = {{"verified", true},       {"gameVersion", v.gameVersion},
                      {"stage", v.stage},       {"car", v.car},
                      {"tuning", v.tuning},     {"ending", v.ending},
                      {"distance", v.distance}, {"coins", v.coins},
                      {"steps", v.steps},       {"fingerprint", v.fingerprint}};
    return doc.dump(-1, ' ', false, kReplace);
}

std::optional<RunVerdict> ParseVerdictLine(const std::string& line) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which the
    // is_object() test below rejects.
    const Json doc = Json::parse(line, nullptr, false);
    // The order matters: operator[] on a const object needs the key to exist, so contains() comes
    // first.
    if (!doc.is_object() || !doc.contains("verified") || !doc["verified"].is_boolean())
        return std::nullopt;
    // at() and get() throw on a missing or mistyped field, so a verified line without "coins", or
    // with only four tuning levels, gives none instead of a half-filled verdict.
    try {
        RunVerdict v;
        v.verified = doc["verified"].get<bool>();
        if (!v.verified) {
            v.reason = doc.at("reason").get<std::string>();
            return v;
        }
        v.gameVersion = doc.at("gameVersion").get<std::string>();
        v.stage = doc.at("stage").get<int>();
        v.car = doc.at("car").get<int>();
        v.tuning = doc.at("tuning").get<std::array<int, 5>>();
        v.ending = doc.at("ending").get<std::string>();
        v.distance = doc.at("distance").get<float>();
        v.coins = doc.at("coins").get<int>();
        v.steps = doc.at("steps").get<int>();
        v.fingerprint = doc.at("fingerprint").get<std::string>();
        return v;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace server
