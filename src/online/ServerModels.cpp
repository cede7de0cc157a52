/*
 * Maps the server's JSON to the records and the player record back to JSON. The small readers
 * return false only for a member of the wrong type, and each FromJson then gives up the whole
 * record, so callers get a complete record or none. Nested records follow the same rule: a user or
 * player record that can't be read makes the answer around it unreadable too.
 */
#include "online/ServerModels.h"

#include "data/JsonRecordReader.h"

namespace {

using Json = nlohmann::ordered_json;

// A text member: absent leaves out alone, null makes it none; false for another type.
bool ReadText(const Json& object, std::string_view name, std::optional<std::string>& out) {
    const Json* member = JsonRecordReader::FindMember(object, name);
    if (!member) return true;
    if (member->is_null()) {
        out.reset();
        return true;
    }
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

// Unlike a text, a flag has no none state, so a JSON null counts as a wrong type here.
bool ReadBool(const Json& object, std::string_view name, bool& out) {
    const Json* member = JsonRecordReader::FindMember(object, name);
    if (!member) return true;
    if (!member->is_boolean()) return false;
    out = member->get<bool>();
    return true;
}

// A text member that cannot be null in the record (null reads as empty).
bool ReadPlainText(const Json& object, std::string_view name, std::string& out) {
    // Starts from the current value, so an absent member keeps it: with out "x", absent leaves
    // "x", null gives "" and a number returns false.
    std::optional<std::string> text = out;
    if (!ReadText(object, name, text)) return false;
    out = text.value_or("");
    return true;
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

}  // namespace

std::optional<OrvUser> OrvUser::FromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    OrvUser user;
    // The chain stops at the first bad member; the half-filled user is then discarded.
    const bool ok =
        ReadBool(value, "confirmed", user.confirmed) && ReadBool(value, "blocked", user.blocked) &&
        ReadText(value, "username", user.username) && ReadText(value, "name", user.name) &&
        ReadText(value, "signinMethod", user.signinMethod) &&
        ReadText(value, "email", user.email) && ReadText(value, "provider", user.provider);
    if (!ok) return std::nullopt;
    return user;
}

std::optional<OrvUserResponse> OrvUserResponse::FromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    OrvUserResponse response;
    if (!ReadText(value, "jwt", response.jwt)) return std::nullopt;
    // An absent or null user is accepted and leaves the field none, so a caller must check it even
    // when the answer was read.
    if (const Json* user = JsonRecordReader::FindMember(value, "user"); user && !user->is_null()) {
        response.user = OrvUser::FromJson(*user);
        if (!response.user) return std::nullopt;
    }
    return response;
}

Json OrvDataPlayerModel::ToJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order on the
    // wire.
    Json out = Json::object();
    out["data"] = data ? data->ToJson() : Json();
    out["social_id"] = social_id;
    out["email"] = TextOrNull(email);
    out["name"] = TextOrNull(name);
    out["signinMethod"] = signinMethod;
    out["contact"] = contact;
    return out;
}

std::optional<OrvDataPlayerModel> OrvDataPlayerModel::FromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    OrvDataPlayerModel model;
    // Absent and null differ here: without the member the model keeps its default empty progress,
    // while null clears it to none.
    if (const Json* data = JsonRecordReader::FindMember(value, "data")) {
        if (data->is_null()) {
            model.data.reset();
        } else {
            model.data = OrvData::FromJson(*data);
            if (!model.data) return std::nullopt;
        }
    }
    const bool ok = ReadPlainText(value, "social_id", model.social_id) &&
                    ReadText(value, "email", model.email) && ReadText(value, "name", model.name) &&
                    ReadPlainText(value, "signinMethod", model.signinMethod) &&
                    ReadPlainText(value, "contact", model.contact);
    if (!ok) return std::nullopt;
    return model;
}

std::optional<OrvDataPlayerRespone> OrvDataPlayerRespone::FromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    OrvDataPlayerRespone response;
    // Only "data" is read; code keeps its default of 0 whatever the server sent.
    if (const Json* data = JsonRecordReader::FindMember(value, "data"); data && !data->is_null()) {
        response.data = OrvDataPlayerModel::FromJson(*data);
        if (!response.data) return std::nullopt;
    }
    return response;
}

// No e-mail, or one without an "@", gives the four-letter text "null", not a JSON null: "a@b"
// stays "a@b", "guest" becomes "null".
std::string ContactFor(const std::optional<std::string>& email) {
    if (email && email->find('@') != std::string::npos) return *email;
    return "null";
}
