#include "platform/sim/SimFacebook.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace platform::sim {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kNotInitialised = "The Facebook SDK is not initialised";
constexpr const char* kOffline = "The Internet connection appears to be offline.";
// A saved login is a token, an id and a few permissions: well under a kilobyte.
constexpr size_t kMaxSessionBytes = 64 << 10;

// The text is "SIM" followed by four random numbers in hexadecimal without padding, so its length
// varies.
std::string NewTokenText() {
    std::random_device rd;
    std::ostringstream text;
    text << "SIM";
    for (int i = 0; i < 4; ++i) text << std::hex << rd();
    return text.str();
}

// "me?fields=id,name" -> {"me", "id,name"}; a leading "/" is dropped.
std::pair<std::string, std::string> SplitQuery(const std::string& query) {
    std::string path = query;
    std::string fields;
    if (const auto q = path.find('?'); q != std::string::npos) {
        const std::string rest = path.substr(q + 1);
        path.resize(q);
        // Fields are recognised only as the first parameter, and everything after "fields=" is
        // taken as the list.
        if (rest.rfind("fields=", 0) == 0) fields = rest.substr(7);
    }
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    return {path, fields};
}

// The field names of a fields list: "picture.width(128).height(128)" names "picture".
std::vector<std::string> FieldNames(const std::string& fields) {
    std::vector<std::string> names;
    // An empty list stands for "id,name", so a plain "me" query still returns both.
    std::istringstream list(fields.empty() ? std::string("id,name") : fields);
    for (std::string field; std::getline(list, field, ',');)
        names.push_back(field.substr(0, field.find_first_of(".{(")));
    return names;
}

}  // namespace

SimFacebook::SimFacebook(FacebookSimConfig config, std::string dataDir, SimTimeline& timeline,
                         std::function<bool()> networkReachable,
                         std::shared_ptr<const SimProofSigner> signer)
    : config_(std::move(config)),
      dataDir_(std::move(dataDir)),
      timeline_(timeline),
      networkReachable_(std::move(networkReachable)),
      signer_(std::move(signer)) {}

// Delayed work is posted together with life_, the same token the dialog's callback checks to learn
// whether this object still exists.
void SimFacebook::Later(double seconds, std::function<void()> action) {
    timeline_.Post(seconds, std::move(action), life_);
}

std::string SimFacebook::sessionPath() const {
    return dataDir_ + "/sim/facebook-session.json";
}

void SimFacebook::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    hide_ = std::move(onHideUnity);
    // A repeated Init after the first has finished has no delay and only reports back. The flag is
    // tested again inside the action, so two calls made before either finishes still restore the
    // session once.
    const double delay = initialized_ ? 0 : config_.initSeconds;
    Later(delay, [this, done = std::move(onInitComplete)] {
        if (!initialized_) {
            initialized_ = true;
            LoadSession();  // the SDK restores the saved login as it initialises
            // A saved login wins over the configured one, which is used only when nothing could be
            // restored.
            if (!token_ && config_.loggedIn) GrantToken({"public_profile"});
        }
        if (done) done();
    });
}

std::optional<std::string> SimFacebook::RequestRefusal() const {
    // Being uninitialised is reported ahead of being offline. Without a reachability function the
    // network counts as reachable.
    if (!initialized_) return kNotInitialised;
    if (networkReachable_ && !networkReachable_()) return kOffline;
    return std::nullopt;
}

std::string SimFacebook::PlayerName() const {
    return config_.user.name.value_or(config_.user.id.value_or("the test player"));
}

void SimFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const FacebookLoginResult&)> done) {
    if (auto refusal = RequestRefusal()) {
        Later(0, [done, error = *refusal] { done({error, false}); });
        return;
    }
    // A configured error ends the login even when a dialog is set, so the player is never asked.
    if (config_.login == FacebookSimConfig::Login::error) {
        Later(config_.loginSeconds, [done] {
            done({"Login refused by the simulated Facebook (sim.json facebook.login is \"error\")",
                  false});
        });
        return;
    }
    if (!dialog_) {
        // Without a dialog the configuration decides: success proceeds, cancel does not.
        const bool proceed = config_.login == FacebookSimConfig::Login::success;
        Later(config_.loginSeconds,
              [this, proceed, permissions, done] { FinishLogin(proceed, permissions, done); });
        return;
    }
    // The dialog covers the game until the player decides.
    if (hide_) hide_(false);
    // The flag is shared because the callback may be copied; a plain captured bool would give each
    // copy its own answer.
    auto decided = std::make_shared<bool>(false);
    dialog_(PlayerName(),
            [this, life = std::weak_ptr<char>(life_), permissions, done, decided](bool proceed) {
                // One answer per login, whichever button came first, and none once we are gone.
                if (*decided || life.expired()) return;
                *decided = true;
                // The game is shown again before the login result is delivered, both from the
                // timeline and not from inside the dialog's callback.
                Later(0, [this, proceed, permissions, done] {
                    if (hide_) hide_(true);
                    FinishLogin(proceed, permissions, done);
                });
            });
}

// Cancelling reports an empty error text with the second field true and leaves an existing token
// untouched.
void SimFacebook::FinishLogin(bool proceed, const std::vector<std::string>& permissions,
                              const std::function<void(const FacebookLoginResult&)>& done) {
    if (!proceed) {
        done({"", true});
        return;
    }
    GrantToken(permissions);
    done({"", false});
}

void SimFacebook::GrantToken(const std::vector<std::string>& permissions) {
    const std::string user = config_.user.id.value_or("");
    if (!token_ || token_->userId != user) token_ = FacebookAccessToken{"", user, {}};
    // Each login hands out a fresh token, as the SDK does; the expiry is on the wall clock,
    // which is what a game server checks it against.
    const auto expires =
        static_cast<long long>(std::time(nullptr)) + static_cast<long long>(config_.tokenSeconds);
    token_->tokenString =
        signer_ ? signer_->FacebookAccessToken(user, config_.appId, expires) : NewTokenText();
    for (const std::string& p : permissions)
        if (std::find(token_->permissions.begin(), token_->permissions.end(), p) ==
            token_->permissions.end())
            token_->permissions.push_back(p);
    SaveSession();
}

std::optional<FacebookAccessToken> SimFacebook::CurrentAccessToken() const {
    if (!initialized_) return std::nullopt;
    return token_;
}

void SimFacebook::LogOut() {
    token_.reset();
    std::error_code ec;
    fs::remove(sessionPath(), ec);
    if (ec) Log::Debug("SimFacebook: cannot delete " + sessionPath() + ": " + ec.message());
    Storage::Persist();  // a logout survives a reload too
}

void SimFacebook::LoadSession() {
    const FileText file = ReadTextFile(sessionPath(), kMaxSessionBytes);
    if (file.missing) return;
    if (!file.text) {
        Log::Debug("SimFacebook: cannot read the saved login " + sessionPath() + " (" + file.error +
                   "); nobody is logged in");
        return;
    }
    const Json doc = JsonNestingWithin(*file.text)
                         ? Json::parse(*file.text, nullptr, /*allow_exceptions*/ false)
                         : Json();
    const bool readable = doc.is_object() && doc.value("accessToken", Json()).is_string() &&
                          doc.value("userId", Json()).is_string() &&
                          doc.value("permissions", Json()).is_array();
    if (!readable) {
        Log::Debug("SimFacebook: the saved login in " + sessionPath() +
                   " is unreadable; nobody is logged in");
        return;
    }
    FacebookAccessToken token{doc["accessToken"], doc["userId"], {}};
    for (const Json& p : doc["permissions"])
        if (p.is_string()) token.permissions.push_back(p.get<std::string>());
    token_ = std::move(token);
}

void SimFacebook::SaveSession() const {
    std::error_code ec;
    fs::create_directories(fs::path(sessionPath()).parent_path(), ec);
    const std::string temp = sessionPath() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Only this user may read the file, as the SDK's own storage is private to the app.
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ec);
        const Json doc = {{"accessToken", token_->tokenString},
                          {"userId", token_->userId},
                          {"permissions", token_->permissions}};
        out << doc.dump() << "\n";
        if (!out) {
            Log::Debug("SimFacebook: cannot save the login in " + temp);
            return;
        }
    }
    fs::rename(temp, sessionPath(), ec);
    if (ec)
        Log::Debug("SimFacebook: cannot save the login in " + sessionPath() + ": " + ec.message());
    else
        Storage::Persist();
}

void SimFacebook::GraphGet(const std::string& query,
                           std::function<void(const FacebookGraphResult&)> done) {
    // The first reason found wins: not initialised, offline, no token, then the configured error.
    // Refusals take graphSeconds as well, like real answers.
    std::optional<std::string> refusal = RequestRefusal();
    if (!refusal && !token_)
        refusal =
            "An active access token must be used to query information about the current user.";
    if (!refusal && config_.graphError)
        refusal = "(#2) Service temporarily unavailable (sim.json facebook.graphError)";
    if (refusal) {
        Later(config_.graphSeconds, [done, error = *refusal] { done({error, "", nullptr}); });
        return;
    }
    // The profile is put together when the delay ends, though whether to refuse was settled at the
    // call.
    Later(config_.graphSeconds, [this, query, done] { done(Answer(query)); });
}

FacebookGraphResult SimFacebook::Answer(const std::string& query) const {
    const auto [path, fields] = SplitQuery(query);
    Json answer;
    // The user's own id works like "me": "/me?fields=id,name" and the id with the same fields give
    // equal answers. Any other path, apart from the friends list, is an error.
    if (path == "me" || (config_.user.id && path == *config_.user.id)) {
        answer = Profile(fields);
    } else if (path == "me/friends") {
        answer = {{"data", Json::array()}, {"summary", {{"total_count", 0}}}};
    } else {
        return {"(#803) Some of the aliases you requested do not exist: " + path, "", nullptr};
    }
    return {"", answer.dump(), answer};
}

Json SimFacebook::Profile(const std::string& fields) const {
    const SimFacebookUser& user = config_.user;
    Json profile = Json::object();
    // Unknown fields and those the user lacks are left out without an error, so with the default
    // user "id,email" returns only the id.
    for (const std::string& field : FieldNames(fields)) {
        if (field == "id" && user.id) profile["id"] = *user.id;
        if (field == "name" && user.name) profile["name"] = *user.name;
        if (field == "email" && user.email) profile["email"] = *user.email;
        if (field == "picture") {
            const std::string url =
                "https://sim.invalid/facebook/" + user.id.value_or("unknown") + "/picture.png";
            profile["picture"] = {{"data", {{"is_silhouette", false}, {"url", url}}}};
        }
    }
    return profile;
}

void SimFacebook::ShareLink(const FacebookShareContent&,
                            std::function<void(const FacebookShareResult&)> done) {
    if (auto refusal = RequestRefusal()) {
        Later(0, [done, error = *refusal] { done({error, false, ""}); });
        return;
    }
    // The number rises with each accepted share, so post ids from one object differ. Sharing needs
    // no token, and a user without an id posts as "0".
    const std::string postId = config_.user.id.value_or("0") + "_" + std::to_string(++posts_);
    Later(config_.loginSeconds, [done, postId] { done({"", false, postId}); });
}

}  // namespace platform::sim
