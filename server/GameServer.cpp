/*
 * Answers the game's HTTP requests. Attach ties each route to a handler, and a handler checks its
 * input step by step, stops at the first failure with SendRefusal and reaches the store only after
 * its checks have passed. Login stores the account and issues a token whose subject is
 * "method:social id". The two player data handlers get that pair back through Authenticate and
 * compare the body with it before they read or write a row. Handlers keep nothing between requests
 * themselves; what they share is the store and the signer.
 */
#include "GameServer.h"

#include <httplib.h>

#include <cctype>
#include <ctime>
#include <iostream>

#include "FormFields.h"
#include "PlayerRecord.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::map<std::string, std::string>;

// Bounds each decoded value of the login form, so 512 bytes pass and 513 are refused. Names are
// not measured.
constexpr size_t kMaxFieldBytes = 512;
constexpr const char* kJson = "application/json";

bool IsSigninMethod(const std::string& method) {
    return method == "Facebook" || method == "Apple";
}

// A text the game sends for "none": empty, blanks only, or the word null.
std::optional<std::string> Given(const std::optional<std::string>& text) {
    // Only the exact text null counts as none here; "Null" or "null " is kept as a real value.
    if (!text || *text == "null") return std::nullopt;
    // The loop variable is unsigned because isspace is undefined for negative values, which a
    // plain char holding a UTF-8 byte can have. One non-blank byte is enough, and the text is
    // returned untrimmed: " Ann " keeps its blanks.
    for (unsigned char c : *text)
        if (!std::isspace(c)) return text;
    return std::nullopt;
}

std::optional<std::string> Field(const Fields& fields, const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

// A text without '@' counts as not given rather than as an error. The store then keeps the contact
// it already has.
std::optional<std::string> ContactOf(const std::optional<std::string>& text) {
    auto given = Given(text);
    if (given && given->find('@') != std::string::npos) return given;
    return std::nullopt;
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

long Now() {
    return static_cast<long>(std::time(nullptr));
}

// Authenticate undoes this by splitting at the first ':'. That works because the accepted method
// names hold no colon, while the social id may: "Apple:00:1" gives "Apple" and "00:1".
std::string Subject(const std::string& method, const std::string& socialId) {
    return method + ":" + socialId;
}

// The reason the login form is not acceptable, or "".
std::string CheckLoginForm(const Fields& f) {
    for (const auto& [name, value] : f)
        if (value.size() > kMaxFieldBytes) return "field \"" + name + "\" is too long";
    // This loop has to come before the at() calls below, which throw for a missing name.
    for (const char* required : {"identifier", "password", "signinMethod"})
        if (!f.contains(required)) return std::string("field \"") + required + "\" is missing";
    const std::string& id = f.at("password");
    const std::string& method = f.at("signinMethod");
    if (id.empty()) return "the social id (\"password\") is empty";
    if (!IsSigninMethod(method)) return "unknown sign-in method \"" + method + "\"";
    const std::string& identifier = f.at("identifier");
    // With the social id "123", the identifiers "Ann-123" and "-123" pass, while "Ann123" is
    // refused for want of the dash.
    const std::string suffix = "-" + id;
    // The length is compared first because the unsigned subtraction in the next condition would
    // wrap for an identifier shorter than the suffix.
    if (identifier.size() < suffix.size() ||
        identifier.compare(identifier.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "the identifier does not end with the social id";
    // An absent "appleId" is an empty optional, which never equals a text, so it is refused in the
    // same way as a wrong one.
    if (method == "Apple" && Field(f, "appleId") != id)
        return "an Apple login needs the social id as \"appleId\"";
    return "";
}

std::optional<Json> ParseJsonBody(const httplib::Request& req) {
    // The last argument turns exceptions off: malformed JSON comes back as a discarded value and
    // leads to a 400, not to the exception handler's 500.
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) return std::nullopt;
    return body;
}

// A member that must be a text or null; false when it is something else.
bool OptionalText(const Json& object, const char* name, std::optional<std::string>& out) {
    // An absent or null member leaves out untouched, so the caller's empty optional stays empty
    // and the stored value is kept.
    if (!object.contains(name) || object[name].is_null()) return true;
    if (!object[name].is_string()) return false;
    out = object[name].get<std::string>();
    return true;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        case 500:
            return "Internal Server Error";
        default:
            return "Error";
    }
}

}  // namespace

void SendRefusal(httplib::Response& res, int status, const std::string& message) {
    const Json doc = {
        {"statusCode", status}, {"error", ReasonPhrase(status)}, {"message", message}};
    res.status = status;
    res.set_content(doc.dump(), kJson);
}

Json PlayerDocument(const PlayerRow& row) {
    Json doc = Json::object();
    // A new account has no record yet: without a "data" member the game keeps its own.
    if (row.record) doc["data"] = Json::parse(*row.record, nullptr, false);
    doc["social_id"] = row.socialId;
    doc["email"] = TextOrNull(row.email);
    doc["name"] = TextOrNull(row.name);
    doc["signinMethod"] = row.signinMethod;
    // The contact is sent as the text "null" when there is none, unlike name and email, which
    // become a JSON null. Given maps that text back to none if the game returns it.
    doc["contact"] = row.contact.value_or("null");
    return doc;
}

GameServer::GameServer(PlayerStore& store, TokenSigner& signer) : store_(store), signer_(signer) {}

// The route handlers capture this, so the GameServer must live as long as http can call them. The
// store and the signer are held by reference and must live as long too.
void GameServer::Attach(httplib::Server& http) {
    http.set_payload_max_length(kMaxBodyBytes);
    // A game's requests come in bursts; an idle connection is let go soon, which also lets a
    // stop finish without waiting for idle clients.
    http.set_keep_alive_timeout(1);
    // An answer's head and body go out at once, not 40 ms apart behind a delayed ACK.
    http.set_tcp_nodelay(true);
    http.Post("/api/players/login",
              [this](const httplib::Request& q, httplib::Response& s) { Login(q, s); });
    http.Post("/api/players/getPlayerData",
              [this](const httplib::Request& q, httplib::Response& s) { GetPlayerData(q, s); });
    http.Post("/api/players/updatePlayerData",
              [this](const httplib::Request& q, httplib::Response& s) { UpdatePlayerData(q, s); });
    http.Get("/api/getAdConfig",
             [this](const httplib::Request& q, httplib::Response& s) { GetAdConfig(q, s); });
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A refusal from an endpoint already has its body and must not be overwritten. Errors
            // the library raises itself, such as 404 for an unknown path, arrive with an empty one
            // and get the common document here.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            SendRefusal(res, res.status, "no such endpoint, or the request was refused");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            // The path goes to the log, while the client gets a fixed text without any detail of
            // the exception.
            std::cerr << "hilldash-server: internal error on " << req.path << "\n";
            SendRefusal(res, 500, "internal error");
        });
}

// Strips the scheme from the header, has the signer verify the rest against the current time and
// splits the subject it returns. Each failure gives none, so the callers answer 401 without
// telling the cases apart.
std::optional<std::pair<std::string, std::string>> GameServer::Authenticate(
    const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    // A missing header reads as an empty text and fails here. The <= also refuses "Bearer " with
    // no token behind it.
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    auto subject = signer_.Verify(header.substr(scheme.size()), Now());
    if (!subject) return std::nullopt;
    const size_t colon = subject->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return std::pair{subject->substr(0, colon), subject->substr(colon + 1)};
}

void GameServer::Login(const httplib::Request& req, httplib::Response& res) {
    auto form = ParseFormFields(req.body);
    if (!form) return SendRefusal(res, 400, "the body is not a well-formed form");
    if (std::string why = CheckLoginForm(*form); !why.empty()) return SendRefusal(res, 400, why);
    // The record stays unset: a login must not touch the progress already stored.
    PlayerRow given;
    given.signinMethod = form->at("signinMethod");
    given.socialId = form->at("password");
    given.name = Given(Field(*form, "name"));
    given.email = Given(Field(*form, "email"));
    given.contact = ContactOf(Field(*form, "contact"));
    // The answer is built from the returned row, not from given. A name or e-mail left out of this
    // login but stored by an earlier one therefore still reaches the game.
    auto row = store_.Login(given);
    if (!row) return SendRefusal(res, 500, "the account could not be stored");
    Json user = {{"confirmed", true},
                 {"blocked", false},
                 {"username", form->at("identifier")},
                 {"name", TextOrNull(row->name)},
                 {"signinMethod", row->signinMethod},
                 {"email", TextOrNull(row->email)},
                 {"provider", "local"}};
    const Json doc = {{"jwt", signer_.Issue(Subject(row->signinMethod, row->socialId), Now())},
                      {"user", user}};
    res.set_content(doc.dump(), kJson);
}

void GameServer::GetPlayerData(const httplib::Request& req, httplib::Response& res) {
    auto account = Authenticate(req);
    if (!account) return SendRefusal(res, 401, "Invalid token.");
    auto form = ParseFormFields(req.body);
    if (!form) return SendRefusal(res, 400, "the body is not a well-formed form");
    auto socialId = Field(*form, "social_id");
    if (!socialId) return SendRefusal(res, 400, "field \"social_id\" is missing");
    // The form names just the social id, so that is all there is to compare. The sign-in method
    // for the lookup comes from the token.
    if (*socialId != account->second)
        return SendRefusal(res, 403, "the token belongs to another account");
    auto row = store_.Find(account->first, account->second);
    if (!row) return SendRefusal(res, 404, "no such account");
    const Json doc = {{"code", 200}, {"data", PlayerDocument(*row)}};
    res.set_content(doc.dump(), kJson);
}

void GameServer::UpdatePlayerData(const httplib::Request& req, httplib::Response& res) {
    auto account = Authenticate(req);
    if (!account) return SendRefusal(res, 401, "Invalid token.");
    auto body = ParseJsonBody(req);
    if (!body || !body->is_object()) return SendRefusal(res, 400, "the body is not a JSON object");
    const Json& b = *body;
    // On a const Json, operator[] requires the member to exist, so each contains test has to stand
    // before the access to the same name.
    if (!b.contains("social_id") || !b["social_id"].is_string() || !b.contains("signinMethod") ||
        !b["signinMethod"].is_string())
        return SendRefusal(res, 400, "\"social_id\" and \"signinMethod\" must be texts");
    if (b["signinMethod"].get<std::string>() != account->first ||
        b["social_id"].get<std::string>() != account->second)
        return SendRefusal(res, 403, "the token belongs to another account");
    if (!b.contains("data")) return SendRefusal(res, 400, "member \"data\" is missing");
    // The check returns a record rebuilt from the known members. That copy is stored below, not
    // b["data"], which may hold more.
    CheckedRecord checked = CheckPlayerRecord(b["data"]);
    if (!checked.ok) return SendRefusal(res, 400, checked.error);
    PlayerRow given;
    given.signinMethod = account->first;
    given.socialId = account->second;
    std::optional<std::string> name, email, contact;
    // These texts are checked before SaveRecord runs, so a wrong type in one of them leaves the
    // whole row as it was.
    if (!OptionalText(b, "name", name) || !OptionalText(b, "email", email) ||
        !OptionalText(b, "contact", contact))
        return SendRefusal(res, 400, "\"name\", \"email\" and \"contact\" must be texts or null");
    given.name = Given(name);
    given.email = Given(email);
    given.contact = ContactOf(contact);
    // The record is kept as text and parsed again by PlayerDocument. The ordered JSON type
    // preserves the order of its members on the way.
    given.record = checked.record.dump();
    if (!store_.SaveRecord(given)) return SendRefusal(res, 500, "the record could not be stored");
    res.set_content(Json{{"code", 200}, {"message", "saved"}}.dump(), kJson);
}

void GameServer::GetAdConfig(const httplib::Request&, httplib::Response& res) {
    // The game's own defaults: banners and the game-over interstitial, each after one arrival.
    const Json config = {{"isBannerEnabled", true},
                         {"isEnabledInterstitialHomeScreen", false},
                         {"isEnabledInterstitialMapScreen", false},
                         {"isEnabledInterstitialGameOver", true},
                         {"numArriveHomeBeforeDisplayInterstitial", 1},
                         {"numArriveMapBeforeDisplayInterstitial", 1},
                         {"numArriveGameOverBeforeDialplayInterstitial", 1}};
    res.set_content(config.dump(), kJson);
}

}  // namespace server
