/*
 * Builds the tables of existing cars and stages, with their highest levels, from two JSON files,
 * and finds the folder that holds those files. Load reads both files, checks each entry and gives
 * either complete rules or none with an error text. Car and Stage then only look ids up in the
 * finished tables.
 */
#include "GameRules.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kTuneKeys[] = {"engine", "suspension", "fuel", "speed"};
// The data files are a few tens of kilobytes; anything far larger is not the game's.
constexpr std::streamsize kMaxDataFileBytes = 4 << 20;

std::optional<Json> ReadJson(const fs::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // One byte more than the limit is asked for, so an oversized file shows as text.size() above
    // the limit without being read whole.
    std::string text(static_cast<size_t>(kMaxDataFileBytes) + 1, '\0');
    in.read(text.data(), kMaxDataFileBytes + 1);
    text.resize(static_cast<size_t>(in.gcount()));
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || text.size() > kMaxDataFileBytes) {
        error = path.string() + " is not the game's data file";
        return std::nullopt;
    }
    return doc;
}

// The upper bound also keeps the later get<int>() within range.
bool IsId(const Json& v) {
    return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 1'000'000;
}

// Gives -1 for a missing or non-array member, which keeps "no list" apart from an empty list of
// length 0.
int Length(const Json& object, const char* member) {
    auto it = object.find(member);
    return it != object.end() && it->is_array() ? static_cast<int>(it->size()) : -1;
}

// Empty when the link cannot be read; the paths built from it are then relative to the working
// directory.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::optional<GameRules> GameRules::Load(const std::string& dataDir, std::string& error) {
    auto cars = ReadJson(fs::path(dataDir) / "cars.json", error);
    // Not read when cars.json failed, so error keeps the first file's reason.
    auto stages = cars ? ReadJson(fs::path(dataDir) / "stages.json", error) : std::nullopt;
    if (!cars || !stages) return std::nullopt;
    GameRules rules;
    const int nitroTop = Length(*cars, "nitroPrices");
    const Json& carList = cars->value("cars", Json());
    const Json& stageList = stages->value("stages", Json());
    if (nitroTop < 0 || !carList.is_array() || !stageList.is_array()) {
        error = dataDir + ": cars.json or stages.json lacks its lists";
        return std::nullopt;
    }
    for (const Json& car : carList) {
        const Json& prices = car.value("tunePrices", Json());
        if (!car.is_object() || !IsId(car.value("id", Json())) || !prices.is_object()) {
            error = dataDir + "/cars.json: a car without an id or tuning prices";
            return std::nullopt;
        }
        // A repeated id lands on the same entry, and the later car overwrites all its levels.
        CarRules& limits = rules.cars_[car["id"].get<int>()];
        // A part without a price list gets top level 0; three prices give a top level of 3.
        for (const char* key : kTuneKeys)
            limits.topTuneLevel[key] = std::max(0, Length(prices, key));
        // Nitro has one price list for all cars, so each car gets the same top level.
        limits.topTuneLevel["nitro"] = nitroTop;
    }
    for (const Json& stage : stageList) {
        if (!stage.is_object() || !IsId(stage.value("id", Json())) ||
            Length(stage, "levelBonus") < 0) {
            error = dataDir + "/stages.json: a stage without an id or level targets";
            return std::nullopt;
        }
        rules.stages_[stage["id"].get<int>()].topLevel = Length(stage, "levelBonus");
    }
    if (rules.cars_.empty() || rules.stages_.empty()) {
        error = dataDir + ": no cars or no stages";
        return std::nullopt;
    }
    return rules;
}

// The pointer leads into the map, so it must not outlive these rules.
const CarRules* GameRules::Car(int id) const {
    auto it = cars_.find(id);
    return it == cars_.end() ? nullptr : &it->second;
}

const StageRules* GameRules::Stage(int id) const {
    auto it = stages_.find(id);
    return it == stages_.end() ? nullptr : &it->second;
}

std::string DefaultGameDataDir() {
    // A folder set this way is taken without a look at whether it exists.
    if (const char* env = std::getenv("HILLDASH_ASSETS"); env && *env)
        return (fs::path(env) / "data").string();
    const fs::path exe = ExecutableDir();
    // HD_DATA_FROM_BIN is the installed data folder as seen from the installed executable.
    for (const fs::path& dir : {exe / HD_DATA_FROM_BIN / "data", exe / "assets" / "data"}) {
        std::error_code ec;
        if (fs::exists(dir / "cars.json", ec)) return dir.lexically_normal().string();
    }
    // Returned even though cars.json was not found there, so that a later Load can name the path
    // it failed to read.
    return (exe / "assets" / "data").string();
}

}  // namespace server
