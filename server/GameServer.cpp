/*
 * Answers the game's HTTP endpoints: login, reading and saving a player's record, the ad settings,
 * and the health and metrics pages. Login checks the form, takes from the rate limits, verifies
 * the account's proof, stores the account and issues a token. The two player data calls first turn
 * that token back into a stored row and only then read the body. Helpers that return an empty
 * optional have already filled in the response, so their callers just return. Refusals share one
 * JSON shape through SendRefusal, and ReportRequests hooks in the timing, counting and logging
 * around the handlers.
 */
#include "GameServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>

#include "FormFields.h"
#include "PlayerRecord.h"
#include "TextChecks.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::map<std::string, std::string>;

// Holds for login fields other than the two tokens: a value of 512 bytes passes, one of 513 is
// refused.
constexpr size_t kMaxFieldBytes = 512;
constexpr const char* kJson = "application/json";

bool IsSigninMethod(const std::string& method) {
    return method == "Facebook" || method == "Apple";
}

// A text the game sends for "none": empty, blanks only, or the word null.
std::optional<std::string> Given(const std::optional<std::string>& text) {
    // Only the exact lower-case word counts as none; "Null" is kept as a text.
    if (!text || *text == "null") return std::nullopt;
    // The unsigned type matters, since isspace is undefined for negative char values such as UTF-8
    // bytes. A text with any non-blank byte is returned whole, blanks at its ends included.
    for (unsigned char c : *text)
        if (!std::isspace(c)) return text;
    return std::nullopt;
}

std::optional<std::string> Field(const Fields& fields, const std::string& name) {
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

// A contact without '@' is dropped without an error, so it never causes a refusal.
std::optional<std::string> ContactOf(const std::optional<std::string>& text) {
    auto given = Given(text);
    if (given && given->find('@') != std::string::npos) return given;
    return std::nullopt;
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

// A row an older server stored may hold bytes that are not UTF-8: they go out replaced.
std::string Dump(const Json& doc) {
    // The default error handler would throw on such bytes and turn the whole answer into a
    // failure.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

long Now() {
    return static_cast<long>(std::time(nullptr));
}

// CheckToken splits this text at its first colon. The accepted methods contain no colon, so an id
// may: "Apple:a:b" gives back "Apple" and "a:b".
std::string Subject(const std::string& method, const std::string& socialId) {
    return method + ":" + socialId;
}

// The reason the login form is not acceptable, or "".
std::string CheckLoginForm(const Fields& f) {
    // Returns the first problem found. The presence test has to run before the at() calls, which
    // throw for a missing field.
    for (const auto& [name, value] : f)
        if (value.size() > kMaxFieldBytes && name != "accessToken" && name != "identityToken")
            return "field \"" + name + "\" is too long";
    for (const char* required : {"identifier", "password", "signinMethod"})
        if (!f.contains(required)) return std::string("field \"") + required + "\" is missing";
    const std::string& id = f.at("password");
    const std::string& method = f.at("signinMethod");
    if (id.empty()) return "the social id (\"password\") is empty";
    if (!IsSigninMethod(method)) return "unknown sign-in method \"" + method + "\"";
    const std::string& identifier = f.at("identifier");
    // With id "42", the identifier "ada-42" passes and "ada42" does not, because the dash is part
    // of the suffix.
    const std::string suffix = "-" + id;
    if (identifier.size() < suffix.size() ||
        identifier.compare(identifier.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "the identifier does not end with the social id";
    // A missing appleId compares unequal to the id and is refused as well.
    if (method == "Apple" && Field(f, "appleId") != id)
        return "an Apple login needs the social id as \"appleId\"";
    return "";
}

// The reason a form is not acceptable text, or "".
std::string CheckFormText(const Fields& f) {
    // A name is quoted in the reason only when it is valid UTF-8 itself: the reason goes into a
    // JSON text, and writing invalid bytes there would throw.
    for (const auto& [name, value] : f)
        if (!IsUtf8(name) || !IsUtf8(value))
            return IsUtf8(name) ? "field \"" + name + "\" is not valid UTF-8"
                                : "a field's name is not valid UTF-8";
    return "";
}

// When this returns none, res already holds the 400 answer and the caller has nothing to add.
std::optional<Fields> ParseForm(const std::string& body, httplib::Response& res) {
    auto form = ParseFormFields(body);
    if (!form) {
        SendRefusal(res, 400, "the body is not a well-formed form");
        return std::nullopt;
    }
    if (std::string why = CheckFormText(*form); !why.empty()) {
        SendRefusal(res, 400, why);
        return std::nullopt;
    }
    return form;
}

// The JSON reader refuses invalid UTF-8 in texts (the record is stored as JSON text).
std::optional<Json> ParseJsonBody(const std::string& text) {
    // Exceptions are off, so a malformed text gives a discarded value instead of throwing. Any
    // valid JSON passes here, also a number or a list; the caller tests for an object.
    Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded()) return std::nullopt;
    return body;
}

// A member that must be a text or null; false when it is something else.
bool OptionalText(const Json& object, const char* name, std::optional<std::string>& out) {
    // An absent member and a null both leave out as it was, so the caller cannot tell them apart.
    if (!object.contains(name) || object[name].is_null()) return true;
    if (!object[name].is_string()) return false;
    out = object[name].get<std::string>();
    return true;
}

// Fills the "error" member of a refusal; a status not listed here still gets a usable text.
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
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 415:
            return "Unsupported Media Type";
        case 422:
            return "Unprocessable Entity";
        case 503:
            return "Service Unavailable";
        case 500:
            return "Internal Server Error";
        default:
            return "Error";
    }
}

}  // namespace

// Replaces the status and body set before, so the last refusal wins. The message must be valid
// UTF-8, because this dump throws on other bytes.
void SendRefusal(httplib::Response& res, int status, const std::string& message) {
    const Json doc = {
        {"statusCode", status}, {"error", ReasonPhrase(status)}, {"message", message}};
    res.status = status;
    res.set_content(doc.dump(), kJson);
}

// An unreachable database is kept apart from a bad token, so that a client is not told its token
// is invalid when the token could not be looked up.
void RefuseToken(httplib::Response& res, bool databaseAway) {
    if (databaseAway) return SendRefusal(res, 503, "the database cannot be reached; try again");
    SendRefusal(res, 401, "Invalid token.");
}

Json PlayerDocument(const PlayerRow& row) {
    Json doc = Json::object();
    // A new account has no record yet: without a "data" member the game keeps its own.
    if (row.record) doc["data"] = Json::parse(*row.record, nullptr, false);
    doc["social_id"] = row.socialId;
    doc["email"] = TextOrNull(row.email);
    doc["name"] = TextOrNull(row.name);
    doc["signinMethod"] = row.signinMethod;
    // Unlike email and name, a missing contact goes out as the word "null" and not as a JSON null.
    // Given turns that word back into none when the game returns it.
    doc["contact"] = row.contact.value_or("null");
    return doc;
}

GameServer::GameServer(RecordStore& store, LoginLimits& loginLimits, TokenSigner& signer,
                       const LoginProofs& proofs, const GameRules& rules, ServerLimits limits)
    : store_(store),
      loginLimits_(loginLimits),
      signer_(signer),
      proofs_(proofs),
      rules_(rules),
      limits_(limits) {}

// The handlers capture this object, so it must outlive the server they are registered on.
void GameServer::Attach(httplib::Server& http) {
    http.set_payload_max_length(limits_.maxBodyBytes);
    // A game's requests come in bursts; an idle connection is let go soon, which also lets a
    // stop finish without waiting for idle clients.
    http.set_keep_alive_timeout(1);
    // After this many requests a connection is closed and the client has to open a new one.
    http.set_keep_alive_max_count(100);
    // A client that sends nothing for this long between two parts of its request is let go.
    http.set_read_timeout(2);
    http.set_write_timeout(5);
    // An answer's head and body go out at once, not 40 ms apart behind a delayed ACK.
    http.set_tcp_nodelay(true);
    // Bodies are read by the handlers, counted as they come (chunked and compressed alike),
    // and only after the request has shown its token.
    http.Post("/api/players/login", [this](const httplib::Request& q, httplib::Response& s,
                                           const Reader& r) { Login(q, s, r); });
    http.Post("/api/players/getPlayerData", [this](const httplib::Request& q, httplib::Response& s,
                                                   const Reader& r) { GetPlayerData(q, s, r); });
    http.Post("/api/players/updatePlayerData",
              [this](const httplib::Request& q, httplib::Response& s, const Reader& r) {
                  UpdatePlayerData(q, s, r);
              });
    http.Get("/api/getAdConfig",
             [this](const httplib::Request& q, httplib::Response& s) { GetAdConfig(q, s); });
    // Answers without touching the store, so it stays good while the database is away; /readyz is
    // the one that asks the store.
    http.Get("/healthz", [](const httplib::Request&, httplib::Response& s) {
        s.set_content("ok\n", "text/plain");
    });
    http.Get("/readyz", [this](const httplib::Request&, httplib::Response& s) {
        if (!store_.Ready()) return SendRefusal(s, 503, "the database cannot be reached");
        s.set_content("ready\n", "text/plain");
    });
    http.Get("/metrics", [this](const httplib::Request&, httplib::Response& s) { Metrics(s); });
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A body means a handler has already explained its refusal, and that text must not be
            // replaced by the general one.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            SendRefusal(res, res.status, "no such endpoint, or the request was refused");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            // The details stay out of the answer: the client sees a plain 500, and the log names
            // only the path.
            std::cerr << "hilldash-server: internal error on " << req.path << "\n";
            SendRefusal(res, 500, "internal error");
        });
}

namespace {
// When the request a worker thread answers began (its head read).
thread_local std::chrono::steady_clock::time_point requestStart;

// The endpoint a request is counted under: one of ours, or "other" (the label stays bounded).
std::string EndpointOf(const std::string& path) {
    // Paths are compared whole, so an unknown path cannot add a new label to the metrics.
    for (const char* known :
         {"/api/players/login", "/api/players/getPlayerData", "/api/players/updatePlayerData",
          "/api/getAdConfig", "/healthz", "/readyz", "/metrics"})
        if (path == known) return path;
    return "other";
}
}  // namespace

// The three hooks work as a chain: the first notes the start time in a thread-local variable, and
// the other two read it on the same worker thread. Both the guard and the access log are optional.
void GameServer::ReportRequests(httplib::Server& http, RequestReports reports) {
    http.set_pre_routing_handler([reports](const httplib::Request& req, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        if (reports.guard) reports.guard->Handling(req.remote_addr, req.remote_port);
        // Unhandled lets the request go on to its route; Handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Counted once the answer is made, before it goes out: a client that has its answer finds
    // it in the metrics.
    http.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - requestStart).count();
        metrics_.Request(EndpointOf(req.path), res.status, seconds);
    });
    http.set_logger([this, reports](const httplib::Request& req, const httplib::Response& res) {
        // Must come before the early return below, so that the guard hears of the answer even when
        // no access log is kept.
        if (reports.guard) reports.guard->Answered(req.remote_addr, req.remote_port);
        if (!reports.accessLog) return;
        // Measured afresh, so the logged time can be a little longer than the one counted in the
        // metrics.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - requestStart).count();
        // The line is built before the lock is taken, which keeps the locked part down to the
        // write. An unknown path is logged as "other".
        const std::string line =
            AccessLogLine(req.method, EndpointOf(req.path) == "other" ? "other" : req.path,
                          res.status, seconds, ClientAddress(req)) +
            "\n";
        // One lock for all worker threads keeps their lines from mixing in the shared stream.
        static std::mutex logMutex;
        std::lock_guard lock(logMutex);
        *reports.accessLog << line << std::flush;
    });
}

// The header is used only behind a proxy, because any client can write one itself. The result
// feeds both the login limit and the access log.
std::string GameServer::ClientAddress(const httplib::Request& req) const {
    if (!limits_.behindProxy || !req.has_header("X-Forwarded-For")) return req.remote_addr;
    // The proxy appends the address it saw last; what comes before is the client's own say.
    std::string forwarded = req.get_header_value("X-Forwarded-For");
    // From "a, b" this keeps " b". Without a comma rfind gives npos, and npos + 1 wraps to 0, so
    // the whole text is kept.
    forwarded = forwarded.substr(forwarded.rfind(',') + 1);
    const size_t start = forwarded.find_first_not_of(' ');
    // A last part that is empty or blank falls back to the connection's own address.
    return start == std::string::npos ? req.remote_addr : forwarded.substr(start);
}

// A count that cannot be read is passed as false with a 0, so the page is still served and the 0
// can be told from a real count.
void GameServer::Metrics(httplib::Response& res) {
    const auto records = store_.RecordsStored();
    const PoolUse pool = store_.Pool();
    res.set_content(
        metrics_.Text(records.has_value(), records.value_or(0), pool.inUse, pool.waiting),
        "text/plain; version=0.0.4");
}

// Returns true when the login may go on; otherwise the refusal has been written to res. An empty
// account means that only the address is counted.
bool GameServer::TakeLogin(const httplib::Request& req, httplib::Response& res,
                           const std::string& account) {
    // The prefixes keep an address and an account of the same text in separate buckets. The
    // address must stay first, since stoppedAt is compared with 0 below.
    std::vector<LimitTake> takes = {{"address:" + ClientAddress(req), limits_.loginsPerMinute}};
    if (!account.empty()) takes.push_back({"account:" + account, limits_.accountLoginsPerMinute});
    const LimitTakes taken = loginLimits_.TakeEach(takes, UnixSeconds());
    switch (taken.outcome) {
        case LimitOutcome::allowed:
            return true;
        case LimitOutcome::refused:
            if (taken.stoppedAt == 0)
                RefuseLogin(res, 429, "rate_limited_address",
                            "too many logins from this address; try again in a minute");
            else
                RefuseLogin(res, 429, "rate_limited_account",
                            "too many logins for this account; try again in a minute");
            return false;
        // Leads to the 503 below: when the limits cannot be counted, the login is refused and not
        // let through.
        case LimitOutcome::unavailable:
            break;
    }
    RefuseLogin(res, 503, "database_unavailable", "the database cannot be reached; try again");
    return false;
}

// Counts the refusal under its short reason before answering; the longer message goes only to the
// client.
void GameServer::RefuseLogin(httplib::Response& res, int status, const char* reason,
                             const std::string& message) {
    metrics_.RefusedLogin(reason);
    SendRefusal(res, status, message);
}

// Two checks guard the size: the declared length turns a large body away before any of it is read,
// and the count in the reader covers bodies that declare none. On none, res holds the refusal.
std::optional<std::string> GameServer::ReadBody(const httplib::Request& req, httplib::Response& res,
                                                const Reader& reader) {
    // What is left of a refused body is not read: the connection ends with the answer.
    const auto refuse = [&res](int status, const std::string& message) {
        res.set_header("Connection", "close");
        SendRefusal(res, status, message);
        return std::nullopt;
    };
    const std::string tooLarge =
        "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    // A length that is not a number reads as 0 and passes here, which leaves the decision to the
    // count below.
    if (req.has_header("Content-Length") &&
        std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) >
            limits_.maxBodyBytes)
        return refuse(413, tooLarge);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(limits_.bodySeconds));
    std::string body;
    int status = 0;
    const bool read = reader([&](const char* data, size_t length) {
        // Tested before the append, so body never grows past the limit. With a limit of 100 and 90
        // bytes held, a part of 10 is taken and a part of 11 gives 413.
        if (body.size() + length > limits_.maxBodyBytes) status = 413;
        // Looked at only when a part arrives; a client that goes silent is caught by the read
        // timeout set in Attach. When both limits are broken at once, 408 replaces 413.
        if (std::chrono::steady_clock::now() > deadline) status = 408;
        if (status) return false;
        body.append(data, length);
        return true;
    });
    // Returning false from the receiver also makes read false, so the two known causes must be
    // answered before the general 400.
    if (status == 413) return refuse(413, tooLarge);
    if (status == 408) return refuse(408, "the body came too slowly");
    if (!read) return refuse(400, "the body could not be read");
    return body;
}

std::optional<std::map<std::string, std::string>> GameServer::ReadForm(const httplib::Request& req,
                                                                       httplib::Response& res,
                                                                       const Reader& reader) {
    auto body = ReadBody(req, res, reader);
    if (!body) return std::nullopt;
    return ParseForm(*body, res);
}

// Finds the account a bearer token stands for. No row comes back for a missing or malformed
// header, a token that fails verification, an unknown account or a revoked token.
FoundRow GameServer::CheckToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    std::optional<TokenClaims> claims;
    // The scheme must match in this exact case, and "Bearer " with nothing after it is too short
    // to count.
    if (header.size() > scheme.size() && header.compare(0, scheme.size(), scheme) == 0)
        claims = signer_.Verify(header.substr(scheme.size()), Now());
    // No claims and a subject without a colon end alike, before the store is asked.
    const size_t colon = claims ? claims->subject.find(':') : std::string::npos;
    if (colon == std::string::npos) return {};
    FoundRow found =
        store_.Find(claims->subject.substr(0, colon), claims->subject.substr(colon + 1));
    // A revoked token names an older generation than the account's.
    if (found.row && found.row->tokenGeneration != claims->generation) found.row.reset();
    return found;
}

// On none, res already carries the 401 or 503, so handlers only need to return.
std::optional<PlayerRow> GameServer::Authenticate(const httplib::Request& req,
                                                  httplib::Response& res) {
    FoundRow found = CheckToken(req);
    if (!found.row) RefuseToken(res, found.unavailable);
    return found.row;
}

void GameServer::Login(const httplib::Request& req, httplib::Response& res, const Reader& reader) {
    // Both buckets are taken at once, after the form; a login that cannot be read still
    // counts against its address, and a refusal for the address answers it first.
    auto form = ReadForm(req, res, reader);
    const std::string why = form ? CheckLoginForm(*form) : std::string();
    // Both failures take from the address bucket only, as there is no checked account to count. A
    // form that could not be read keeps the refusal ReadForm wrote, unless TakeLogin replaces it
    // with its own.
    if (!form || !why.empty()) {
        if (TakeLogin(req, res) && form) RefuseLogin(res, 400, "malformed", why);
        return;
    }
    PlayerRow given;
    given.signinMethod = form->at("signinMethod");
    given.socialId = form->at("password");
    // Taken before the proof is checked, so logins over the limit cause no verification work.
    if (!TakeLogin(req, res, Subject(given.signinMethod, given.socialId))) return;
    // Which form field carries the proof depends on the sign-in method.
    const auto proof = Field(*form, ProofField(given.signinMethod));
    if (!proof || proof->empty())
        return RefuseLogin(res, 401, "no_proof",
                           std::string("the login carries no proof of the account (\"") +
                               ProofField(given.signinMethod) + "\")");
    const ProofCheck check = proofs_.Check(given.signinMethod, given.socialId, *proof, Now());
    if (!check.ok)
        return RefuseLogin(res, 401, "bad_proof",
                           "the account's proof is refused: " + check.reason);
    // Blank texts and the word null become none here, so they are not handed to the store as real
    // values.
    given.name = Given(Field(*form, "name"));
    given.email = Given(Field(*form, "email"));
    given.contact = ContactOf(Field(*form, "contact"));
    // Reached only with an accepted proof, so a refused login never gets to the store's account
    // data.
    const FoundRow found = store_.Login(given);
    if (found.unavailable)
        return SendRefusal(res, 503, "the database cannot be reached; try again");
    const auto& row = found.row;
    if (!row) return SendRefusal(res, 500, "the account could not be stored");
    // The token carries the row's current generation, which CheckToken later compares with the
    // stored one to notice a revoked token.
    const std::string token =
        signer_.Issue(Subject(row->signinMethod, row->socialId), row->tokenGeneration, Now());
    if (token.empty()) return SendRefusal(res, 500, "no token can be issued");
    // The name and email come from the stored row and may differ from what was sent, while the
    // username is the identifier from the form.
    Json user = {{"confirmed", true},
                 {"blocked", false},
                 {"username", form->at("identifier")},
                 {"name", TextOrNull(row->name)},
                 {"signinMethod", row->signinMethod},
                 {"email", TextOrNull(row->email)},
                 {"provider", "local"}};
    const Json doc = {{"jwt", token}, {"user", user}};
    res.set_content(Dump(doc), kJson);
}

void GameServer::GetPlayerData(const httplib::Request& req, httplib::Response& res,
                               const Reader& reader) {
    // Authentication comes first, so a request without a good token is refused before its body is
    // read.
    auto row = Authenticate(req, res);
    if (!row) return;
    auto form = ReadForm(req, res, reader);
    if (!form) return;
    auto socialId = Field(*form, "social_id");
    if (!socialId) return SendRefusal(res, 400, "field \"social_id\" is missing");
    // Another account's token: the game logs in afresh for the account it asks about.
    if (*socialId != row->socialId)
        return SendRefusal(res, 401, "the token belongs to another account");
    // Uses the row found during authentication, so there is no second query.
    const Json doc = {{"code", 200}, {"data", PlayerDocument(*row)}};
    res.set_content(Dump(doc), kJson);
}

// Saves a record in this order: token, body, owner, record rules, then the comparison with the
// stored record. No step before SaveRecord changes the stored record.
void GameServer::UpdatePlayerData(const httplib::Request& req, httplib::Response& res,
                                  const Reader& reader) {
    auto account = Authenticate(req, res);
    if (!account) return;
    auto text = ReadBody(req, res, reader);
    if (!text) return;
    auto body = ParseJsonBody(*text);
    if (!body || !body->is_object())
        return SendRefusal(res, 400, "the body is not a JSON object (in UTF-8)");
    const Json& b = *body;
    // The types are tested first because get<std::string>() throws on any other type.
    if (!b.contains("social_id") || !b["social_id"].is_string() || !b.contains("signinMethod") ||
        !b["signinMethod"].is_string())
        return SendRefusal(res, 400, "\"social_id\" and \"signinMethod\" must be texts");
    // The method is compared too, since the same id could exist under both sign-in methods.
    if (b["signinMethod"].get<std::string>() != account->signinMethod ||
        b["social_id"].get<std::string>() != account->socialId)
        return SendRefusal(res, 401, "the token belongs to another account");
    if (!b.contains("data")) return SendRefusal(res, 400, "member \"data\" is missing");
    // The record is checked against the cars and stages in the game's data, and only the checked
    // form is used from here on.
    CheckedRecord checked = CheckPlayerRecord(b["data"], rules_);
    if (!checked.ok) return SendRefusal(res, 400, checked.error);
    // The key is taken from the authenticated account and not from the body.
    PlayerRow given;
    given.signinMethod = account->signinMethod;
    given.socialId = account->socialId;
    std::optional<std::string> name, email, contact;
    if (!OptionalText(b, "name", name) || !OptionalText(b, "email", email) ||
        !OptionalText(b, "contact", contact))
        return SendRefusal(res, 400, "\"name\", \"email\" and \"contact\" must be texts or null");
    given.name = Given(name);
    given.email = Given(email);
    given.contact = ContactOf(contact);
    // Set inside the callback when the save is declined, and read afterwards for the 409 message.
    int storedCounter = 0;
    // Decides from the stored text what to write: none declines the save, a text is the new
    // record. It captures local variables by reference, so it must not be kept after SaveRecord
    // returns.
    const auto update =
        [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
        std::optional<Json> before;
        if (stored) before = Json::parse(*stored, nullptr, false);
        RecordUpdate next = UpdateRecord(before, checked.record);
        if (next.stale) {
            // A record without a counter reports 0.
            storedCounter = next.record.value("gamePlayCounter", 0);
            return std::nullopt;
        }
        return next.record.dump();
    };
    switch (store_.SaveRecord(given, update)) {
        case SaveOutcome::saved:
            return res.set_content(Json{{"code", 200}, {"message", "saved"}}.dump(), kJson);
        case SaveOutcome::refused:
            return SendRefusal(res, 409,
                               "the stored record is newer (play counter " +
                                   std::to_string(storedCounter) + "); pull it first");
        // An account that no longer exists gets the same answer as a bad token.
        case SaveOutcome::unknown:
            return SendRefusal(res, 401, "Invalid token.");
        case SaveOutcome::unavailable:
            return SendRefusal(res, 503, "the database cannot be reached; try again");
        // Leaves the switch for the 500 at the end.
        case SaveOutcome::failed:
            break;
    }
    SendRefusal(res, 500, "the record could not be stored");
}

// The same fixed settings go to every caller; neither a token nor the store is involved.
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
