/*
 * Runs the game server's login, progress pull and progress push as chains of callbacks over HTTP
 * routines. A pull or push first passes through EnsureToken, which logs in when the stored token
 * reads "invalid", then sends its request with the token read from storage at that moment. An
 * answer with statusCode 401 resets the stored token and re-enters the whole sequence with its
 * restart count raised by one, until the configured limit ends it. The account travels by value
 * through the chain, so the name and e-mail adopted from a login reach the request that follows
 * and any restart.
 */
#include "online/OrvServerParsingService.h"

#include "data/JsonRecordReader.h"
#include "engine/core/Routine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::Log;

constexpr const char* kLogPrefix = "OrvServerParsingService: ";
constexpr const char* kApple = "Apple";

bool NetworkReachable() {
    return !platform::Services::Current().offline();
}

platform::HttpClient& Http() {
    return platform::Services::Current().http();
}

// The parser's error text is dropped here; callers see none and write their own debug line where
// they want one.
std::optional<Json> ParseDocument(const std::string& body) {
    std::string ignored;
    return JsonRecordReader::Parse(body, ignored);
}

// True for a document whose "statusCode" is 401: the server rejected the token.
bool IsRejectedToken(const Json& doc) {
    // Arrays, plain strings and numbers are valid JSON too, and they can't carry a statusCode, so
    // they count as not rejected.
    if (!doc.is_object()) return false;
    auto it = doc.find("statusCode");
    // Compared as a double, so 401 and 401.0 both match, while the text "401" does not because it
    // isn't a number.
    return it != doc.end() && it->is_number() && it->get<double>() == 401;
}

// A server-given value as one line of the debug log.
std::string OneLine(const Json& value) {
    // A string is taken as it is, without the quotes dump would add. Other values are dumped
    // compactly, with invalid UTF-8 replaced instead of throwing.
    std::string text = value.is_string()
                           ? value.get<std::string>()
                           : value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Each line break character becomes one space, so "a\r\nb" turns into "a", two spaces, "b" and
    // a server text can't spread over several log lines.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Produces the compact text sent as the push body. The replace handler matters because dump's
// default mode throws on invalid UTF-8, which a player's name could contain.
std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The wait for an exchange's end. A named awaiter: GCC 12 destroys the captures of a lambda
// made inside a co_await expression twice, which frees the exchange twice.
engine::WaitUntil Finished(std::shared_ptr<const platform::HttpExchange> exchange) {
    // The predicate holds its own shared_ptr, so the exchange stays alive for as long as the wait
    // can still ask it whether it has finished.
    engine::WaitUntil wait{[exchange] { return exchange->finished(); }};
    return wait;
}

platform::HttpRequest FormRequest(std::string url, const OrvServerParsingService::Fields& fields) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.contentType = "application/x-www-form-urlencoded";
    request.body = platform::FormEncode(fields);
    return request;
}

}  // namespace

// ---------------------------------------------------------------- settings and token

void OrvServerParsingService::Configure(GameServerSettings settings) {
    while (!settings.rootApi.empty() && settings.rootApi.back() == '/') settings.rootApi.pop_back();
    // Trailing slashes are gone by now, so "root//" is stored as "root". Url() joins root and path
    // by plain concatenation and adds or removes nothing itself.
    settings_ = std::move(settings);
}

// A missing entry and a stored "invalid" read the same, so callers need a single comparison to
// learn that no token is held.
std::string OrvServerParsingService::ServerToken() const {
    auto token = platform::Services::Current().credentials().Get(SERVER_TOKEN_KEY);
    return token.value_or(INVALID_TOKEN);
}

void OrvServerParsingService::ServerToken(const std::string& token) {
    platform::Services::Current().credentials().Set(SERVER_TOKEN_KEY, token);
}

// ---------------------------------------------------------------- the two sequences

void OrvServerParsingService::ValidateTokenAndGetDataFromServer(std::string player_id,
                                                                std::optional<std::string> name,
                                                                std::optional<std::string> email,
                                                                std::string signinMethod,
                                                                DataCallback callback) {
    Account account{std::move(player_id), std::move(name), std::move(email),
                    std::move(signinMethod)};
    PullSequence(std::move(account), std::move(callback), 0);
}

void OrvServerParsingService::ValidateTokenAndPushData(std::string player_id,
                                                       std::optional<std::string> name,
                                                       std::optional<std::string> email,
                                                       std::string signinMethod, OrvData dataModel,
                                                       PushCallback callback) {
    Account account{std::move(player_id), std::move(name), std::move(email),
                    std::move(signinMethod)};
    PushSequence(std::move(account), std::move(dataModel), std::move(callback), 0);
}

// One run of the pull. The rejection handler captures the account as it stood after the login, not
// the caller's, so a restart logs in again with the adopted name and e-mail.
void OrvServerParsingService::PullSequence(Account account, DataCallback callback, int restarts) {
    auto pull = [this, callback, restarts](Account who) {
        PullPlayerData(who, callback, [this, who, callback, restarts] {
            // The stored token was already reset when this runs, so the new run is sure to log in
            // first. With a limit of 1, run 0 may restart, run 1 may not, and the callback then
            // gets none.
            if (MayRestart(restarts, "pull")) return PullSequence(who, callback, restarts + 1);
            if (callback) callback(std::nullopt);
        });
    };
    EnsureToken(std::move(account), pull, [callback] {
        if (callback) callback(std::nullopt);
    });
}

// Follows the pull's pattern. The record is captured by copy in both lambdas because a restart has
// to send the same data again after the first request consumed its own copy.
void OrvServerParsingService::PushSequence(Account account, OrvData data, PushCallback callback,
                                           int restarts) {
    auto push = [this, data, callback, restarts](Account who) {
        PushPlayerData(who, data, callback, [this, who, data, callback, restarts] {
            if (MayRestart(restarts, "push"))
                return PushSequence(who, data, callback, restarts + 1);
            if (callback) callback(false);
        });
    };
    EnsureToken(std::move(account), push, [callback] {
        if (callback) callback(false);
    });
}

void OrvServerParsingService::EnsureToken(Account account, std::function<void(Account)> next,
                                          std::function<void()> onFailed) {
    // A held token is used at once, with no request to test it. Whether the server still accepts
    // it shows in the answer to the request that next sends.
    if (ServerToken() != INVALID_TOKEN) return next(std::move(account));
    GetUserToken(account, [this, account, next, onFailed](std::optional<OrvUserResponse> login) {
        if (!login) return onFailed();
        next(AdoptLogin(*login, account));
    });
}

OrvServerParsingService::Account OrvServerParsingService::AdoptLogin(const OrvUserResponse& login,
                                                                     Account account) {
    // The dereference relies on GetUserToken, which turns a login with a missing or empty jwt into
    // none. The token must be stored before next runs, because the following request reads it back
    // from storage.
    ServerToken(*login.jwt);
    if (!login.user) return account;
    // The server remembers what an Apple account gave at its first sign-in only.
    account.email = login.user->email;
    // Both values replace the caller's outright, with no merging, for every sign-in method. A
    // later login in the same sequence builds its identifier from this name.
    account.name = login.user->name;
    if (login.user->signinMethod != kApple) return account;
    if (appleIdentity_) {
        appleIdentity_(account.email, account.name);
    } else if (!appleIdentityNoted_) {
        // Keeps the note to one line per component, however many Apple logins follow.
        appleIdentityNoted_ = true;
        Log::Debug(std::string(kLogPrefix) +
                   "no Apple sign-in service is connected; the server's e-mail and name of the "
                   "Apple account are not kept");
    }
    return account;
}

// The argument counts restarts already made, so a limit of 2 allows three runs in all: counts 0
// and 1 pass, and 2 is refused with a log line.
bool OrvServerParsingService::MayRestart(int restarts, const char* sequence) const {
    if (restarts < settings_.maxTokenRestarts) return true;
    // A server that rejects every fresh token would otherwise be asked for ever.
    Log::Debug(std::string(kLogPrefix) + "the server rejected the token again after " +
               std::to_string(restarts) + " fresh logins; the " + sequence + " gives up");
    return false;
}

// ---------------------------------------------------------------- the requests

void OrvServerParsingService::GetUserToken(Account account, LoginCallback callback) {
    // An absent name becomes empty text, but the dash in the identifier stays: name "Fox" with id
    // "42" gives "Fox-42", and no name gives "-42".
    const std::string name = account.name.value_or("");
    Fields fields{
        {FIELD_IDENTIFIER, name + "-" + account.playerId},
        {FIELD_NAME, name},
        {FIELD_EMAIL, account.email.value_or("")},
        {FIELD_PASSWORD, account.playerId},
        {FIELD_SIGNIN_METHOD, account.signinMethod},
        {FIELD_APPLE_ID, account.signinMethod == kApple ? account.playerId : "null"},
        {FIELD_CONTACT, ContactFor(account.email)},
    };
    // The proof follows the seven fields, so a server that reads only those still reads them.
    const auto proof =
        proofSource_ ? proofSource_(account.signinMethod, account.playerId) : std::nullopt;
    // Without a proof source, or when it has nothing to give, the login goes out with the seven
    // fields alone. The field name tells the server which kind of proof it received.
    if (proof)
        fields.emplace_back(
            account.signinMethod == kApple ? FIELD_IDENTITY_TOKEN : FIELD_ACCESS_TOKEN, *proof);
    POST(Url(OrvAPIConstant::URL_LOGIN), fields, [callback](std::optional<std::string> body) {
        // Without a callback the answer isn't even parsed, so a token in it is not stored; storing
        // happens in the callback that EnsureToken passes.
        if (!callback) return;
        const auto doc = body ? ParseDocument(*body) : std::nullopt;
        // An "error" key holding null doesn't count as a refusal, so such an answer is still read
        // as a login.
        if (doc && doc->is_object() && doc->contains("error") && !(*doc)["error"].is_null()) {
            // The document is const here, and operator[] on a const JSON object must not be given
            // a missing key, hence the contains test. A missing message is logged as null.
            const Json message = doc->contains("message") ? (*doc)["message"] : Json();
            Log::Debug(std::string(kLogPrefix) + "login refused: " + OneLine((*doc)["error"]) +
                       ": " + OneLine(message));
            return callback(std::nullopt);
        }
        // A failed request or an empty body ends here without the "cannot be read" line, which is
        // kept for answers that did arrive with content.
        if (!body || body->empty()) return callback(std::nullopt);
        auto login = doc ? OrvUserResponse::FromJson(*doc) : std::nullopt;
        // An empty token is treated like a missing one. Stored, it would differ from "invalid" and
        // EnsureToken would take it for a held token.
        if (login && (!login->jwt || login->jwt->empty())) login.reset();
        if (!login) Log::Debug(std::string(kLogPrefix) + "the login answer cannot be read");
        callback(std::move(login));
    });
}

void OrvServerParsingService::PullPlayerData(Account account, DataCallback callback,
                                             std::function<void()> onInvalidToken) {
    const Fields fields{
        {FIELD_PLAYER_ID, account.playerId},
        {FIELD_EMAIL, account.email.value_or("")},
        {FIELD_NAME, account.name.value_or("")},
    };
    auto onBody = [this, callback, onInvalidToken](std::optional<std::string> body) {
        if (!body || body->empty()) {
            if (callback) callback(std::nullopt);
            return;
        }
        const auto doc = ParseDocument(*body);
        if (doc && IsRejectedToken(*doc)) {
            // Must come before the restart: EnsureToken would otherwise find the rejected token
            // still stored and send it again without logging in.
            ServerToken(INVALID_TOKEN);
            // Returns without calling callback, since the handler now owes the caller its one
            // answer, either through a new run or by giving up.
            return onInvalidToken();
        }
        const auto response = doc ? OrvDataPlayerRespone::FromJson(*doc) : std::nullopt;
        if (!response)
            Log::Debug(std::string(kLogPrefix) + "the player data answer cannot be read");
        std::optional<OrvData> data;
        // An answer that was read but carries no record yields none without a log line. The caller
        // can't tell this from a failure, as both arrive as none.
        if (response && response->data) data = response->data->data;
        if (callback) callback(std::move(data));
    };
    _POSTWithToken(Url(OrvAPIConstant::URL_GET_PLAYER_DATA), fields, ServerToken(), onBody);
}

void OrvServerParsingService::PushPlayerData(Account account, OrvData data, PushCallback callback,
                                             std::function<void()> onInvalidToken) {
    // Absent name and e-mail stay absent in this model, whereas the form requests send them as
    // empty text.
    OrvDataPlayerModel model;
    model.social_id = account.playerId;
    model.email = account.email;
    model.data = std::move(data);
    model.name = account.name;
    model.signinMethod = account.signinMethod;
    model.contact = ContactFor(account.email);
    auto onBody = [this, callback, onInvalidToken](std::optional<std::string> body, long status) {
        // Only a missing body is a failure here. An empty one goes on, because the push is judged
        // by its status, so an empty answer with status 200 counts as accepted.
        if (!body) {
            if (callback) callback(false);
            return;
        }
        const auto doc = ParseDocument(*body);
        // Tested before the status, so that a rejected token leads to a fresh login instead of
        // being reported as a refused record.
        if (doc && IsRejectedToken(*doc)) {
            ServerToken(INVALID_TOKEN);
            return onInvalidToken();
        }
        // An error status is a refused record, whatever its body says.
        if (status >= 400)
            Log::Debug(std::string(kLogPrefix) + "the server refused the record (HTTP " +
                       std::to_string(status) + ")");
        // Statuses below 400 count as accepted: 200 gives true, 400 and 500 give false.
        if (callback) callback(status < 400);
    };
    StartRoutine(_CoroutPostJsonWithToken(Url(OrvAPIConstant::URL_UPDATE_PLAYER_DATA),
                                          JsonText(model.ToJson()), ServerToken(), onBody));
}

void OrvServerParsingService::PullAppConfiguration(ConfigCallback callback) {
    StartRoutine(
        GET(Url(OrvAPIConstant::URL_GET_ADS_CONFIG), [callback](std::optional<std::string> body) {
            if (!callback) return;
            // Both a failed request and an empty body become none before the parser is reached.
            if (!body || body->empty()) return callback(std::nullopt);
            callback(OrvAppConfigurationData::FromJsonText(*body));
        }));
}

// ---------------------------------------------------------------- transport routines

void OrvServerParsingService::POST(std::string url, Fields fields, TextCallback callback) {
    StartRoutine(CoroutPost(std::move(url), std::move(fields), std::move(callback)));
}

void OrvServerParsingService::_POSTWithToken(std::string url, Fields fields, std::string token,
                                             TextCallback callback) {
    StartRoutine(_CoroutPostWithToken(std::move(url), std::move(fields), std::move(token),
                                      std::move(callback)));
}

// Parameters are taken by value because the routine goes on after its caller has returned;
// references to the caller's strings would dangle after the co_await.
engine::Routine OrvServerParsingService::CoroutPost(std::string url, Fields fields,
                                                    TextCallback callback) {
    if (!NetworkReachable()) {
        if (callback) callback(std::nullopt);
        co_return;
    }
    auto exchange = Http().Send(FormRequest(std::move(url), fields));
    co_await Finished(exchange);
    // Refers into the exchange, which this routine's frame keeps alive until the callback has
    // returned.
    const platform::HttpResponse& r = exchange->response();
    // Any error text discards the body as well, which is stricter than the token request below.
    if (r.networkError || !r.error.empty()) {
        Log::Debug("Error : " + r.error);
        if (callback) callback(std::nullopt);
        co_return;
    }
    if (callback) callback(r.body);
}

engine::Routine OrvServerParsingService::_CoroutPostWithToken(std::string url, Fields fields,
                                                              std::string token,
                                                              TextCallback callback) {
    if (!NetworkReachable()) {
        if (callback) callback(std::nullopt);
        co_return;
    }
    platform::HttpRequest request = FormRequest(std::move(url), fields);
    // The token was fixed when the routine was created, so a token stored while this request is
    // under way doesn't affect it.
    request.headers.emplace_back("Authorization", "Bearer " + token);
    auto exchange = Http().Send(std::move(request));
    co_await Finished(exchange);
    // The body of an error status goes on: that is how a rejected token is seen.
    const platform::HttpResponse& r = exchange->response();
    if (callback) callback(r.networkError ? std::nullopt : std::optional<std::string>(r.body));
}

engine::Routine OrvServerParsingService::_CoroutPostJsonWithToken(std::string db_url,
                                                                  std::string json_data,
                                                                  std::string token,
                                                                  BodyCallback callback) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = std::move(db_url);
    request.contentType = "application/json";
    request.body = std::move(json_data);
    request.headers = {{"Cookie", settings_.cookie}, {"Authorization", "Bearer " + token}};
    auto exchange = Http().Send(std::move(request));
    co_await Finished(exchange);
    const platform::HttpResponse& r = exchange->response();
    if (!callback) co_return;
    if (r.networkError) {
        // The status is passed on in both cases, but the missing body is what marks a network
        // failure for PushPlayerData.
        callback(std::nullopt, r.status);
    } else {
        callback(r.body, r.status);
    }
}

engine::Routine OrvServerParsingService::GET(std::string url, TextCallback callback) {
    if (!NetworkReachable()) {
        // Unlike the form posts, which give up silently when offline, this request leaves a debug
        // line.
        Log::Debug(" error NO INTERNET");
        if (callback) callback(std::nullopt);
        co_return;
    }
    platform::HttpRequest request;
    request.url = std::move(url);
    auto exchange = Http().Send(std::move(request));
    co_await Finished(exchange);
    const platform::HttpResponse& r = exchange->response();
    if (r.networkError || !r.error.empty()) {
        Log::Debug(" error " + r.error);
        if (callback) callback(std::nullopt);
        co_return;
    }
    if (callback) callback(r.body);
}
