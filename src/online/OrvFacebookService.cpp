/*
 * Wraps the Facebook platform for the game: initialisation, login and logout, the player's
 * profile, friends, sharing and profile pictures. PerformLogin initialises the platform first if
 * needed, then logs in and raises LoginCompletedCallBack or LoginFailCallBack. PullUserInfo asks
 * the Graph API for the profile, and ReadUserInfo puts it into the shared OrvGameData store before
 * answering. Graph answers are treated as untrusted text, so their nesting is checked before
 * parsing and missing members are expected. Pictures come from a cache under the data folder,
 * keyed by user id.
 */
#include "online/OrvFacebookService.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/OrvGameData.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

using Json = nlohmann::json;
using platform::Log;

// ReadUserInfo reads the members named here, so the two must change together. Dropping id would
// make every profile answer none.
constexpr const char* kUserInfoQuery = "me?fields=id,name,email,picture.width(128).height(128)";

// A Graph member as text: a text as it is, a number written out (ids sometimes come as numbers).
std::string AsText(const Json& value, const char* member) {
    if (value.is_string()) return value.get<std::string>();
    // dump writes the number as JSON would, so an id of 42 becomes "42".
    if (value.is_number()) return value.dump();
    // Any other type, null included, throws. Callers need a try block around this, as ReadUserInfo
    // has.
    throw std::runtime_error(std::string("\"") + member + "\" is not a text");
}

// The text of an optional member; absent or null gives none.
std::optional<std::string> MemberText(const Json& object, const char* member) {
    auto it = object.find(member);
    // The null test has to come before AsText, which would throw on a null.
    if (it == object.end() || it->is_null()) return std::nullopt;
    return AsText(*it, member);
}

// "picture" -> "data" -> "url", when the answer carries one.
std::optional<std::string> PictureUrl(const Json& object) {
    // The pointer walks down inside object, so nothing is copied on the way.
    // {"picture":{"data":{"url":"u"}}} gives "u"; a missing level, or a value that is not an
    // object, gives none. A failed parse therefore gives none too.
    const Json* node = &object;
    for (const char* key : {"picture", "data", "url"}) {
        if (!node->is_object() || !node->contains(key)) return std::nullopt;
        node = &(*node)[key];
    }
    return node->is_string() ? std::optional<std::string>(node->get<std::string>()) : std::nullopt;
}

}  // namespace

OrvFacebookService::OrvFacebookService(std::shared_ptr<platform::FacebookPlatform> platform,
                                       std::function<bool()> networkReachable, std::string dataDir,
                                       FacebookShareLinks links)
    : platform_(std::move(platform)),
      networkReachable_(std::move(networkReachable)),
      cache_(dataDir + PROFILE_IMG_PATH),
      links_(std::move(links)) {
    // Starts last, once the members it uses are set. The platform must not be null and
    // networkReachable must be callable, since both are used here without a test.
    InitializeFacebook();
}

// ---------------------------------------------------------------- initialisation

void OrvFacebookService::OnHideUnity(bool isGameShown) {
    // Facebook's own interface covers the game: the race must not run on behind it.
    engine::Time::SetTimeScale(isGameShown ? 1 : 0);
}

void OrvFacebookService::ActivateAndLogVersion() {
    platform_->ActivateApp();
    Log::Debug("We are currently using Facebook graph-api version: " +
               platform_->GraphApiVersion());
}

void OrvFacebookService::InitializeFacebook() {
    // The platform can already be initialised before this service exists; then only the activation
    // is left to do.
    if (platform_->IsInitialized()) {
        ActivateAndLogVersion();
        return;
    }
    // Without a network nothing happens now; a later login attempt initialises first.
    if (!networkReachable_()) return;
    platform_->Init(Guarded([this] {
                        // The end of Init does not prove success, so the state is asked again
                        // before the app is activated.
                        if (platform_->IsInitialized()) ActivateAndLogVersion();
                    }),
                    &OrvFacebookService::OnHideUnity);
}

// Unlike the overload without arguments, this one reports the outcome: true at once when already
// initialised, false at once without a network, otherwise the state found after Init. The callback
// is called untested and must not be empty.
void OrvFacebookService::InitializeFacebook(std::function<void(bool)> callback) {
    if (platform_->IsInitialized()) {
        platform_->ActivateApp();
        callback(true);
        return;
    }
    if (!networkReachable_()) {
        callback(false);
        return;
    }
    platform_->Init(Guarded([this, callback] {
                        const bool ready = platform_->IsInitialized();
                        if (ready) platform_->ActivateApp();
                        callback(ready);
                    }),
                    &OrvFacebookService::OnHideUnity);
}

bool OrvFacebookService::IsInitialized() const {
    return platform_->IsInitialized();
}

// ---------------------------------------------------------------- login

void OrvFacebookService::PerformLogin() {
    // Reset first, so that an attempt failing before the login dialog, for instance without a
    // network, is not taken for the cancel of an earlier one.
    lastLoginCancelled_ = false;
    if (platform_->IsInitialized()) {
        LoginThenRaise();
        return;
    }
    // Both ways of failing, in the initialisation and in the login, end in LoginFailCallBack, so
    // listeners need not tell them apart.
    InitializeFacebook([this](bool ready) {
        if (ready) {
            LoginThenRaise();
        } else {
            LoginFailCallBack.Invoke();
        }
    });
}

void OrvFacebookService::LoginThenRaise() {
    PerformFacebookLogin([this](const OrvFacebookResult& result) {
        if (result.IsSuccessful) {
            LoginCompletedCallBack.Invoke();
        } else {
            LoginFailCallBack.Invoke();
        }
    });
}

// Logs in and answers the delegate only; the two callback lists are raised by LoginThenRaise.
// Calling this directly leaves their listeners uninformed.
void OrvFacebookService::PerformFacebookLogin(OrvFacebookDelegate callBack) {
    platform_->LogInWithReadPermissions(
        {PUBLIC_PROFILE_PERMISSION},
        Guarded([this, callBack](const platform::FacebookLoginResult& answer) {
            const bool refused = answer.cancelled || !answer.error.empty();
            // Only a cancel without an error text counts as the player's own. Cancelled with no
            // error sets the flag; cancelled with the error "x" is refused as well but leaves it
            // false. It is set before the delegate runs, so the delegate can read it.
            lastLoginCancelled_ = answer.cancelled && answer.error.empty();
            if (refused) {
                // A cancel carries no error text of its own; say what happened.
                const std::string why = answer.error.empty() ? "cancelled" : answer.error;
                Log::Debug("Error while login : " + why);
            }
            if (callBack) callBack(OrvFacebookResult(!refused));
        }));
}

// Needs no request of its own, because PerformFacebookLogin asks for the public profile permission
// alone.
void OrvFacebookService::PerformFacebookLoginOnlyProfilePermission(OrvFacebookDelegate callBack) {
    PerformFacebookLogin(std::move(callBack));
}

bool OrvFacebookService::IsUserLogin() const {
    // The initialisation is tested first, so the platform is not asked for a token or a login
    // before it is ready.
    return platform_->IsInitialized() && platform_->CurrentAccessToken().has_value() &&
           platform_->IsLoggedIn();
}

// The callback runs as soon as LogOut returns, within this call.
void OrvFacebookService::PerformFacebookLogout(std::function<void()> callback) {
    platform_->LogOut();
    if (callback) callback();
}

// ---------------------------------------------------------------- the player's identity

void OrvFacebookService::PullUserInfo(std::function<void(const OrvFacebookUser*)> callback) {
    // An empty callback is accepted: the profile is still fetched and stored, as ReadUserInfo
    // tests the callback only when answering.
    platform_->GraphGet(kUserInfoQuery,
                        Guarded([this, callback](const platform::FacebookGraphResult& result) {
                            ReadUserInfo(result, callback);
                        }));
}

void OrvFacebookService::ReadUserInfo(const platform::FacebookGraphResult& result,
                                      const std::function<void(const OrvFacebookUser*)>& callback) {
    // Each way out goes through this helper, with null standing for "no profile".
    auto answer = [&callback](const OrvFacebookUser* user) {
        if (callback) callback(user);
    };
    if (!result.error.empty()) return answer(nullptr);
    // The values are gathered in locals and stored only after the try block, so an unreadable
    // member leaves the store as it was. For example, {"id":42,"name":["x"]} throws at the name,
    // and the id is not stored either.
    std::string name, email, id;
    try {
        if (!platform::JsonNestingWithin(result.rawResult))
            throw std::runtime_error("the answer is nested too deeply");
        const Json doc = Json::parse(result.rawResult);
        if (!doc.is_object()) throw std::runtime_error("the answer is not a JSON object");
        // An answer without an id identifies nobody, so it ends here. The test also protects the
        // lookup below, because indexing a const JSON object with a missing key is undefined.
        if (!doc.contains("id")) return answer(nullptr);
        id = AsText(doc["id"], "id");
        name = MemberText(doc, "name").value_or("");
        // The login does not ask for the e-mail permission, so the id normally stands in.
        email = MemberText(doc, "email").value_or(id);
        PictureUrl(doc);  // read, as the answer carries it, but no screen shows it
    } catch (const std::exception& e) {
        Log::Debug(std::string("OrvFacebookService: cannot read the player's profile: ") +
                   e.what());
        return answer(nullptr);
    }
    // With {"id":42,"name":"Ann"} the store receives the name "Ann", the e-mail "42" and the id
    // "42".
    OrvGameData* store = OrvGameData::Instance();
    store->UserName(name);
    store->UserEmail(email);
    store->UserId(id);
    // The user is read back from the store, so the caller sees what the store made of the values.
    // The pointer handed out refers to this local and is valid only during the callback.
    const std::optional<OrvFacebookUser> user = store->facebookUser();
    answer(user ? &*user : nullptr);
}

// ---------------------------------------------------------------- the toolbox

void OrvFacebookService::PerformRequestUserFriendsPermission(OrvFacebookDelegate callBack) {
    // A separate request for the friends permission: it touches neither lastLoginCancelled_ nor
    // the login callback lists.
    platform_->LogInWithReadPermissions(
        {USER_FRIENDS_PERMISSION}, Guarded([callBack](const platform::FacebookLoginResult& answer) {
            if (callBack) callBack(OrvFacebookResult(answer.error.empty() && !answer.cancelled));
        }));
}

// Looks at the current token's own permission list and compares names exactly. Without a token no
// permission is held.
bool OrvFacebookService::ContainsPermission(const std::string& permission) const {
    const auto token = platform_->CurrentAccessToken();
    if (!token) return false;
    for (const std::string& p : token->permissions)
        if (p == permission) return true;
    return false;
}

void OrvFacebookService::ShowAllPermisstion() const {
    if (const auto token = platform_->CurrentAccessToken())
        for (const std::string& p : token->permissions) Log::Debug("perm : " + p);
}

void OrvFacebookService::GetAllFriendsWithoutPublicPermission(
    std::function<void(std::vector<OrvFacebookFriendsUser>)> callback) {
    platform_->GraphGet(
        "/me/friends?fields=id,name,picture.width(128).height(128)",
        Guarded([callback](const platform::FacebookGraphResult& result) {
            std::vector<OrvFacebookFriendsUser> friends;
            // A cheap text search that sorts out answers without a list before any parsing. The
            // caller gets an empty list, the same as for a player without friends.
            if (!result.error.empty() || result.rawResult.find("data") == std::string::npos) {
                if (callback) callback(friends);
                Log::Debug("error : " + result.error);
                return;
            }
            // Parsing without exceptions yields a discarded value for broken text, and text nested
            // too deeply becomes null. Neither is an object, so both end as an empty list.
            const Json doc = platform::JsonNestingWithin(result.rawResult)
                                 ? Json::parse(result.rawResult, nullptr, false)
                                 : Json();
            const Json* data = doc.is_object() && doc.contains("data") ? &doc["data"] : nullptr;
            if (data && data->is_array()) {
                for (const Json& f : *data) {
                    // An entry that is not an object is left out and the others are still read.
                    if (!f.is_object()) continue;
                    friends.push_back(
                        {f.value("name", ""), f.value("id", ""), PictureUrl(f).value_or("")});
                }
            }
            if (callback) callback(friends);
        }));
}

void OrvFacebookService::ShareLink(const std::string& title, const std::string& description,
                                   std::function<void(bool)> callback) {
    // Without a callback no share is started at all.
    if (!callback) return;
    platform_->ShareLink({links_.contentUrl, title, description, links_.photoUrl},
                         Guarded([callback](const platform::FacebookShareResult& answer) {
                             // A post id outweighs an error or a cancel: an answer marked
                             // cancelled but carrying a post id still reports true. Only an answer
                             // with neither a clean result nor a post id reports false.
                             if (answer.error.empty() && !answer.cancelled) {
                                 callback(true);
                                 Log::Debug("ShareLink success!");
                             } else if (!answer.postId.empty()) {
                                 callback(true);
                             } else {
                                 Log::Debug("ShareLink Error: " + answer.error);
                                 callback(false);
                             }
                         }));
}

void OrvFacebookService::SaveImage(const engine::Texture& texture, const std::string& name) const {
    cache_.SaveImage(texture, name);
}

std::shared_ptr<engine::Texture> OrvFacebookService::LoadImage(const std::string& name) const {
    return cache_.LoadImage(name);
}

void OrvFacebookService::ClearProfilesImageCatch() const {
    cache_.ClearProfilesImageCatch();
}

void OrvFacebookService::LoadProfileWithAPI(const std::string& userID, engine::Image* image) {
    // The key must match the name the picture was saved under: user "42" is looked up as
    // "profileRound42". A null image is allowed and simply receives nothing.
    if (auto cached = LoadImage("profileRound" + userID)) {
        if (image) image->sprite = engine::UiSprite::Of(std::move(cached));
        return;
    }
    // Only the address is read: no screen of the game downloads or shows it yet.
    platform_->GraphGet(userID + "?fields=picture.width(1024).height(1024)",
                        Guarded([](const platform::FacebookGraphResult& result) {
                            // The image is not captured by this request, so it may be destroyed
                            // before the answer arrives.
                            if (result.rawResult.find("data") == std::string::npos) return;
                            if (platform::JsonNestingWithin(result.rawResult))
                                PictureUrl(Json::parse(result.rawResult, nullptr, false));
                        }));
}

void OrvFacebookService::LoadProfileByURL(const std::string& userID, const std::string& profileURL,
                                          engine::Image* image) {
    // The address only chooses the branch: an empty one goes through LoadProfileWithAPI, any other
    // looks in the cache alone and leaves the image unchanged on a miss.
    if (profileURL.empty()) {
        LoadProfileWithAPI(userID, image);
        return;
    }
    if (auto cached = LoadImage("profileRound" + userID))
        if (image) image->sprite = engine::UiSprite::Of(std::move(cached));
}

std::shared_ptr<engine::Texture> OrvFacebookService::CropImageInCircle(
    const engine::Texture& texture) {
    // The square is as wide as the shorter side and is taken from the left and bottom edges, not
    // the centre. A 6 by 4 picture gives side 4 from columns 0 to 3; a 4 by 6 one loses its top
    // two rows.
    const int side = std::min(texture.width(), texture.height());
    const int r = side / 2;
    // Rows count from the bottom, as the picture's own coordinates do; our pixels run top down.
    std::vector<uint32_t> out(static_cast<size_t>(side) * side);
    for (int i = 0; i < side * side; ++i) {
        const int row = i / side;
        const int column = i - side * row;
        // Flipped with the full height here, but with side when writing, because the two pictures
        // may differ in height. For a 6 by 4 source, i = 6 is row 1, column 2: it reads source row
        // 2 and writes index 2 * 4 + 2 = 10.
        const int sourceRow = texture.height() - 1 - row;
        const uint32_t colour =
            texture.pixels()[static_cast<size_t>(sourceRow) * texture.width() + column];
        // Compares squared distances from (r, r), which avoids a root. With r = 2, row 1 and
        // column 2 give 4 >= 1 and keep the colour; row 0 and column 0 give 4 >= 8, which fails,
        // so the corner becomes 0, alpha included.
        const bool inside = r * r >= (row - r) * (row - r) + (column - r) * (column - r);
        out[static_cast<size_t>(side - 1 - row) * side + column] = inside ? colour : 0u;
    }
    return std::make_shared<engine::Texture>(side, side, std::move(out));
}

void OrvFacebookService::ShowHandle() {
    // Stays on until HideHandle stops it, so each way out of the covered work has to call that.
    platform_->StartActivityIndicator();
}

void OrvFacebookService::HideHandle() {
    platform_->StopActivityIndicator();
}
