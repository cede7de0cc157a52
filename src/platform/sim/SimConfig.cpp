#include "platform/sim/SimConfig.h"

#include <cmath>
#include <vector>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace platform::sim {

namespace {

using Json = nlohmann::json;

// Reads the members of one object, collecting every member it has to ignore.
class MemberReader {
  public:
    // The path is the prefix put before a key in problem texts, empty at the top level and ending
    // in a dot below it, as in "facebook.user.". The object and the problem list are kept by
    // reference and must outlive the reader.
    MemberReader(const Json& object, std::string path, std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {}

    void Bool(const char* key, bool& out) {
        if (const Json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Problem(key, "not true or false");
        }
    }
    void Seconds(const char* key, double& out) {
        if (const Json* v = Find(key)) {
            // Negative and non-finite values are refused, so a delay taken from here is at least
            // 0; 0 itself is accepted.
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0)
                out = v->get<double>();
            else
                Problem(key, "not a number of seconds of 0 or more");
        }
    }
    void Text(const char* key, std::string& out) {
        if (const Json* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Problem(key, "not a text");
        }
    }
    // A text member of a user: null or missing means the platform does not deliver it.
    void OptionalText(const char* key, std::optional<std::string>& out) {
        // Unlike the other readers, a missing key clears the value instead of keeping the default.
        // A user object holding just a name therefore has no id, while leaving out the whole user
        // object keeps the default id. A value of the wrong type is reported and leaves the
        // default alone.
        if (!object_.contains(key)) {
            out.reset();
            return;
        }
        const Json& v = object_.at(key);
        if (v.is_null())
            out.reset();
        else if (v.is_string())
            out = v.get<std::string>();
        else
            Problem(key, "not a text or null");
    }
    template <class E, std::size_t N>
    void Choice(const char* key, E& out, const std::pair<const char*, E> (&names)[N]) {
        // The array length N is deduced from the table passed in. Names must match exactly,
        // including case; a value that is not a string gets the same problem text as an unknown
        // name, and out changes only on a match.
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            for (const auto& [name, value] : names)
                if (*v == name) {
                    out = value;
                    return;
                }
        }
        Problem(key, "not one of its names");
    }
    // The object under key, or none (a member that is not an object is a problem).
    const Json* Object(const char* key) {
        // Null means either absent or reported as a problem, so callers can simply skip the
        // section.
        const Json* v = Find(key);
        if (v && !v->is_object()) {
            Problem(key, "not an object");
            return nullptr;
        }
        return v;
    }
    void Problem(const char* key, const std::string& why) {
        problems_.push_back(path_ + key + " (" + why + ")");
    }
    std::string Path(const char* key) const { return path_ + key + "."; }

  private:
    // The pointer leads into the parsed document and stays valid only while that document is alive
    // and unchanged.
    const Json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const Json& object_;
    std::string path_;
    std::vector<std::string>& problems_;
};

void ReadFacebookUser(const Json& object, MemberReader& parent, SimFacebookUser& user,
                      std::vector<std::string>& problems) {
    MemberReader r(object, parent.Path("user"), problems);
    r.OptionalText("id", user.id);
    r.OptionalText("name", user.name);
    r.OptionalText("email", user.email);
}

void ReadFacebook(const Json& object, MemberReader& top, FacebookSimConfig& fb,
                  std::vector<std::string>& problems) {
    using L = FacebookSimConfig::Login;
    static const std::pair<const char*, L> logins[] = {
        {"success", L::success}, {"cancel", L::cancel}, {"error", L::error}};
    MemberReader r(object, top.Path("facebook"), problems);
    r.Seconds("initSeconds", fb.initSeconds);
    r.Choice("login", fb.login, logins);
    r.Bool("graphError", fb.graphError);
    r.Bool("loggedIn", fb.loggedIn);
    r.Seconds("loginSeconds", fb.loginSeconds);
    r.Seconds("graphSeconds", fb.graphSeconds);
    r.Text("appId", fb.appId);
    r.Seconds("tokenSeconds", fb.tokenSeconds);
    if (const Json* user = r.Object("user")) ReadFacebookUser(*user, r, fb.user, problems);
}

void ReadApple(const Json& object, MemberReader& top, AppleSimConfig& apple,
               std::vector<std::string>& problems) {
    using C = AppleSimConfig::CredentialAnswer;
    using L = AppleSimConfig::Login;
    using Q = AppleSimConfig::QuickLogin;
    static const std::pair<const char*, C> states[] = {{"authorized", C::authorized},
                                                       {"revoked", C::revoked},
                                                       {"notFound", C::notFound},
                                                       {"transferred", C::transferred},
                                                       {"error", C::error}};
    static const std::pair<const char*, L> logins[] = {{"success", L::success},
                                                       {"error", L::error}};
    static const std::pair<const char*, Q> quick[] = {
        {"appleId", Q::appleId}, {"other", Q::other}, {"error", Q::error}};
    MemberReader r(object, top.Path("apple"), problems);
    r.Bool("supported", apple.supported);
    if (object.contains("credentialState") && !object.at("credentialState").is_null()) {
        C state = C::authorized;
        const std::size_t before = problems.size();
        r.Choice("credentialState", state, states);
        if (problems.size() == before) apple.credentialState = state;
    }
    r.Choice("login", apple.login, logins);
    r.Choice("quickLogin", apple.quickLogin, quick);
    r.Seconds("answerSeconds", apple.answerSeconds);
    r.Text("appId", apple.appId);
    r.Seconds("identityTokenSeconds", apple.identityTokenSeconds);
    if (const Json* user = r.Object("user")) {
        MemberReader u(*user, r.Path("user"), problems);
        u.OptionalText("id", apple.user.id);
        u.OptionalText("email", apple.user.email);
        u.OptionalText("givenName", apple.user.givenName);
        u.OptionalText("familyName", apple.user.familyName);
    }
}

void ReadFirebase(const Json& object, MemberReader& top, FirebaseSimConfig& firebase,
                  std::vector<std::string>& problems) {
    MemberReader r(object, top.Path("firebase"), problems);
    r.Text("dependencyStatus", firebase.dependencyStatus);
    r.Seconds("checkSeconds", firebase.checkSeconds);
}

// Returns nothing and sets error when the text is refused. The checks run from cheap to costly, so
// size and nesting are settled before a document is built. Text of exactly 1048576 bytes still
// passes.
std::optional<Json> ParseCapped(const std::string& text, std::string& error) {
    if (text.size() > SimConfig::kMaxBytes) {
        error = "larger than " + std::to_string(SimConfig::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (!JsonNestingWithin(text)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    Json doc = Json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

SimConfig SimConfig::Parse(const std::string& text) {
    SimConfig config;
    std::string error;
    const std::optional<Json> doc = ParseCapped(text, error);
    if (!doc || !doc->is_object()) {
        if (doc) error = "not a JSON object";
        Log::Debug("sim.json: unreadable (" + error +
                   "); the simulated services use their defaults");
        return config;
    }
    std::vector<std::string> problems;
    MemberReader top(*doc, "", problems);
    top.Bool("network", config.network);
    top.Text("signingKeyFile", config.signingKeyFile);
    if (const Json* fb = top.Object("facebook")) ReadFacebook(*fb, top, config.facebook, problems);
    if (const Json* apple = top.Object("apple")) ReadApple(*apple, top, config.apple, problems);
    if (const Json* fire = top.Object("firebase"))
        ReadFirebase(*fire, top, config.firebase, problems);
    for (const auto& [key, value] : doc->items())
        if (key != "network" && key != "signingKeyFile" && key != "facebook" && key != "apple" &&
            key != "firebase")
            config.others[key] = value;
    if (!problems.empty()) {
        std::string line = "sim.json: ignored ";
        for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? ", " : "") + problems[i];
        Log::Debug(line + "; those members keep their defaults");
    }
    return config;
}

SimConfig SimConfig::Load(const std::string& dataDir) {
    const FileText file = ReadTextFile(dataDir + "/sim.json", kMaxBytes);
    if (file.missing) return SimConfig{};
    if (!file.text) {
        Log::Debug("sim.json: cannot read " + dataDir + "/sim.json (" + file.error +
                   "); the simulated services use their defaults");
        return SimConfig{};
    }
    return Parse(*file.text);
}

}  // namespace platform::sim
