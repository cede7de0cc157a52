/*
 * Asks the Graph API about an access token and turns the reply into an acceptance or a refusal
 * with its reason. Check sends the request, ReadAnswer cuts the reply down to its "data" object,
 * and Text reads the ids from it for comparison. The first test that fails decides the reason.
 */
#include "FacebookTokenCheck.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace server {

namespace {
using Json = nlohmann::json;

// The debug-token answer's "data" member, or why there is none.
ProofCheck ReadAnswer(const httplib::Result& res, Json& data) {
    // A failed connection leaves no response at all, so this test must come before any use of
    // res->.
    if (!res)
        return {false, "Facebook could not be asked (" + httplib::to_string(res.error()) + ")"};
    const Json doc = Json::parse(res->body, nullptr, false);
    if (res->status != 200 || !doc.is_object() || !doc.contains("data") || !doc["data"].is_object())
        return {false, "Facebook refused the check (HTTP " + std::to_string(res->status) + ")"};
    data = doc["data"];
    return {true, ""};
}

// An id may arrive as text or as a number: 1234 becomes "1234" and matches the text id. Other
// types give "", as a missing member does.
std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
    return "";
}
}  // namespace

FacebookTokenCheck::FacebookTokenCheck(FacebookSettings settings)
    : settings_(std::move(settings)) {}

ProofCheck FacebookTokenCheck::Check(const std::string& socialId, const std::string& proof,
                                     long now) {
    httplib::Client graph(settings_.graphUrl);
    graph.set_connection_timeout(settings_.timeoutSeconds);
    graph.set_read_timeout(settings_.timeoutSeconds);
    graph.set_write_timeout(settings_.timeoutSeconds);
    const httplib::Params query = {{"input_token", proof},
                                   {"access_token", settings_.appId + "|" + settings_.appSecret}};
    auto res = graph.Get("/debug_token", query, httplib::Headers{});
    Json data;
    ProofCheck answer = ReadAnswer(res, data);
    if (!answer.ok) return answer;
    if (!data.value("is_valid", false)) return {false, "Facebook calls the access token invalid"};
    if (Text(data, "app_id") != settings_.appId)
        return {false, "the access token was issued to another app"};
    if (Text(data, "user_id") != socialId)
        return {false, "the access token belongs to another Facebook user"};
    // A missing expiry becomes null, which is not an integer and is refused. With now at 1000, an
    // expiry of 1000 is refused and 1001 passes.
    const Json expires = data.value("expires_at", Json());
    // 0 is Facebook's "does not expire"; anything else must lie ahead.
    if (!expires.is_number_integer() ||
        (expires.get<long long>() != 0 && expires.get<long long>() <= now))
        return {false, "the access token has expired"};
    return {true, ""};
}

}  // namespace server
