/*
 * Turns the progress record into JSON and back. Writing builds an ordered object member by member,
 * with helpers that turn an absent list or map into null. Reading passes one JsonRecordReader over
 * the members and looks at its error once at the end, so a record is returned whole or not at all.
 * JSON text and the unordered JSON kind are first brought to the ordered kind.
 */
#include "data/OrvData.h"

#include "data/JsonRecordReader.h"
#include "platform/log.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLogPrefix = "OrvData: cannot read the record: ";

template <class T>
Json ListOrNull(const std::optional<std::vector<T>>& list) {
    // An empty list gives [] and an absent one null, so the two stay distinct.
    return list ? Json(*list) : Json(nullptr);
}

Json IntMapOrNull(const std::optional<OrderedDictionary<int>>& map) {
    if (!map) return Json(nullptr);
    Json out = Json::object();
    for (const auto& [key, value] : *map) out[key] = value;
    return out;
}

Json FloatMapOrNull(const std::optional<OrderedDictionary<float>>& map) {
    if (!map) return Json(nullptr);
    Json out = Json::object();
    // FloatValue keeps the decimal point on whole distances: 666 is written as 666.0.
    for (const auto& [key, value] : *map) out[key] = JsonRecordReader::FloatValue(value);
    return out;
}

}  // namespace

OrvData OrvData::WithAllCollections() const {
    OrvData out = *this;
    if (!out.carUnlockedList) out.carUnlockedList.emplace();
    if (!out.stageUnlockedList) out.stageUnlockedList.emplace();
    if (!out.maxDistanceDic) out.maxDistanceDic.emplace();
    if (!out.levelInStageDic) out.levelInStageDic.emplace();
    if (!out.tuneCarDic) out.tuneCarDic.emplace();
    return out;
}

Json OrvData::ToJson() const {
    Json out = Json::object();
    // The ordered object keeps insertion order, so these assignments fix the member order of the
    // text.
    out["carUnlockedList"] = ListOrNull(carUnlockedList);
    out["stageUnlockedList"] = ListOrNull(stageUnlockedList);
    out["maxDistanceDic"] = FloatMapOrNull(maxDistanceDic);
    out["levelInStageDic"] = IntMapOrNull(levelInStageDic);
    out["tuneCarDic"] = IntMapOrNull(tuneCarDic);
    out["gamePlayCounter"] = gamePlayCounter;
    out["coins"] = coins;
    out["nitro"] = nitro;
    return out;
}

std::string OrvData::ToJsonText() const {
    return ToJson().dump();
}

std::optional<OrvData> OrvData::FromJson(const Json& value) {
    OrvData data;
    JsonRecordReader reader(value);
    reader.ReadIntList("carUnlockedList", data.carUnlockedList);
    reader.ReadIntList("stageUnlockedList", data.stageUnlockedList);
    reader.ReadFloatMap("maxDistanceDic", data.maxDistanceDic);
    reader.ReadIntMap("levelInStageDic", data.levelInStageDic);
    reader.ReadIntMap("tuneCarDic", data.tuneCarDic);
    reader.ReadInt("gamePlayCounter", data.gamePlayCounter);
    reader.ReadInt("coins", data.coins);
    reader.ReadInt("nitro", data.nitro);
    // A failed read may leave data half filled, so it is dropped here rather than returned.
    if (!reader.ok()) {
        platform::Log::Debug(kLogPrefix + reader.error());
        return std::nullopt;
    }
    return data;
}

std::optional<OrvData> OrvData::FromJson(const nlohmann::json& value) {
    // nlohmann::json holds its keys sorted, so map entries arrive in key order, not in the order
    // they were added.
    return FromJson(Json(value));
}

std::optional<OrvData> OrvData::FromJsonText(std::string_view text) {
    return JsonRecordReader::ParseRecord(
        text, kLogPrefix, [](const JsonRecordReader::Json& v) { return FromJson(v); });
}
