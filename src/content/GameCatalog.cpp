/*
 * Turns the stage and car JSON into the lists the game looks up by id. Get reads both files on
 * first use and passes their texts to FromJson, which walks the arrays and calls ReadStage or
 * ReadCar for each object. Those start from a struct filled with defaults and let Entry overwrite
 * it member by member, so a bad value costs that member and not the whole entry. Problems are
 * logged through Report and do not stop the load. An empty list gets one starter entry, so a
 * catalog has at least one stage and one car.
 */
#include "content/GameCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "platform/files.h"
#include "platform/log.h"

namespace content {

namespace {

using nlohmann::json;

void Report(const std::string& what) {
    platform::Log::Debug("Catalog: " + what);
}

constexpr size_t kTopLevel = 10;  // the last level of a race's tuning tables

// The cars and stages are a few kilobytes of JSON each.
constexpr size_t kMaxAssetBytes = 1 << 20;

// Returns an empty string on failure, after logging it. ParseOrEmpty takes that as an empty object
// without logging the same failure again.
std::string ReadAsset(const std::string& relative) {
    platform::FileText file =
        platform::ReadTextFile(platform::AssetsDir() + "/" + relative, kMaxAssetBytes);
    if (!file.text) {
        Report("cannot read " + relative + " (" + file.error + "); using the built-in data");
        return "";
    }
    return std::move(*file.text);
}

// Used for log lines, so alpha is dropped. Each part is clamped before scaling, which keeps it to
// two hex digits and the text within 8 bytes with its terminator; 0.5 becomes 127.5, rounds to 128
// and prints as 80.
std::string HexOf(engine::Color c) {
    const auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

json JsonOf(engine::Vec2 p) {
    return json::array({p.x, p.y});
}

json JsonOf(const std::vector<engine::Vec2>& points) {
    json out = json::array();
    for (engine::Vec2 p : points) out.push_back(JsonOf(p));
    return out;
}

// Reads the members of one entry of a data file (a stage, a car, or a part of one). A member
// that is absent or of the wrong type keeps the value it is read into (the starter's, see
// GameCatalog.h) and says so in one log line naming the entry, the member and the value used.
class Entry {
  public:
    Entry(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    /// The member object key, or an empty one (logged) when it is absent or not an object.
    Entry Part(const char* key) const {
        const auto it = j_.find(key);
        if (it != j_.end() && it->is_object()) return Entry(*it, where_);
        Missing(key, "its defaults", it != j_.end());
        return Entry(Empty(), where_);
    }

    // The value passed in is also the fallback, so it must hold the default before the call. It is
    // assigned only once the conversion has succeeded; when get throws on a type mismatch it is
    // left as it was.
    template <class T>
    void Read(const char* key, T& value) const {
        const json* member = Find(key, json(value));
        if (!member) return;
        try {
            value = member->get<T>();
        } catch (const json::exception&) {
            Missing(key, json(value).dump(), true);
        }
    }

    void ReadColor(const char* key, engine::Color& value) const {
        const json* member = Find(key, HexOf(value));
        if (!member) return;
        // A member that is not a string takes the same path as a malformed colour text: both give
        // no colour, are logged with the raw JSON, and leave the value unchanged.
        const auto c =
            member->is_string() ? ParseHexColor(member->get<std::string>()) : std::nullopt;
        if (!c)
            Report(where_ + " \"" + key + "\" is not a colour: " + member->dump() + "; using " +
                   HexOf(value));
        value = c.value_or(value);
    }

    void ReadPoint(const char* key, engine::Vec2& value) const {
        const json* member = Find(key, JsonOf(value));
        if (!member) return;
        // Checked before the two elements are read, so a list of three numbers or one holding a
        // string is refused whole and neither coordinate changes.
        if (!IsPoint(*member)) {
            Missing(key, JsonOf(value).dump(), true);
            return;
        }
        value = {(*member)[0].get<float>(), (*member)[1].get<float>()};
    }

    /// An outline of 3 to 8 corners.
    void ReadOutline(const char* key, std::vector<engine::Vec2>& value) const {
        const json* member = Find(key, JsonOf(value));
        if (!member) return;
        std::vector<engine::Vec2> points;
        const bool array = member->is_array();
        if (array)
            for (const json& p : *member)
                if (IsPoint(p)) points.push_back({p[0].get<float>(), p[1].get<float>()});
        // Elements that are not points were skipped above, so a count below the array's size means
        // at least one was bad. The outline is then refused whole, not shortened: five elements
        // with one bad give four points, and the default stays.
        if (!array || points.size() != member->size() || points.size() < 3 || points.size() > 8) {
            Report(where_ + " \"" + key + "\" needs 3 to 8 corners; using " + JsonOf(value).dump());
            return;
        }
        value = std::move(points);
    }

    /// A tuning table: one entry for every level 0..10.
    void ReadTable(const char* key, std::vector<float>& value) const {
        // Reads into a copy, so a list that is too short cannot replace the default. If the read
        // fails, the copy still equals the default.
        std::vector<float> table = value;
        Read(key, table);
        // A table with more than 11 entries is kept at its full length; only a shorter one is
        // refused.
        if (table.size() >= 11) {
            value = std::move(table);
        } else if (table != value) {
            Report(where_ + " \"" + key + "\" needs 11 entries; using " + json(value).dump());
        }
    }

    /// Coin prices, one per level step: whole numbers of 0 or more, at most kTopLevel of them
    /// (a race's tuning tables go from level 0 to 10). A broken list keeps the default.
    void ReadPrices(const char* key, std::vector<int>& value) const {
        std::vector<int> steps = value;
        Read(key, steps);
        // Equal lists mean either that the read failed, which is already logged, or that the file
        // repeats the default; neither needs more work.
        if (steps == value) return;
        // Runs on the whole list before it is cut, so a negative price beyond the tenth step still
        // rejects all of it.
        if (steps.empty() || std::any_of(steps.begin(), steps.end(), [](int p) { return p < 0; })) {
            Report(where_ + " \"" + key +
                   "\" needs a list of whole numbers of coins, 0 or more; using " +
                   json(value).dump());
            return;
        }
        // Extra steps are cut, not treated as an error: a list of 12 prices keeps its first 10.
        if (steps.size() > kTopLevel) {
            Report(where_ + " \"" + key + "\" has more than " + std::to_string(kTopLevel) +
                   " steps; the rest are ignored");
            steps.resize(kTopLevel);
        }
        value = std::move(steps);
    }

    const std::string& where() const { return where_; }

  private:
    // Static because Entry holds a reference to its JSON; a local object would be gone by the time
    // the part is read.
    static const json& Empty() {
        static const json empty = json::object();
        return empty;
    }

    static bool IsPoint(const json& p) {
        return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
    }

    // The member, or null (logged) when it is absent or null.
    const json* Find(const char* key, const json& fallback) const {
        // A JSON null counts as absent, so it is logged as missing and not as the wrong type.
        const auto it = j_.find(key);
        if (it != j_.end() && !it->is_null()) return &*it;
        Missing(key, fallback.dump(), false);
        return nullptr;
    }

    void Missing(const char* key, const std::string& used, bool wrongType) const {
        Report(where_ +
               (wrongType ? " \"" + std::string(key) + "\" has the wrong type"
                          : " has no \"" + std::string(key) + "\"") +
               "; using " + used);
    }

    // A reference, not a copy: the parsed document must outlive the Entry.
    const json& j_;
    std::string where_;
};

// Id and name are set before the reads, so an unnamed stage keeps "Stage 3" and not an empty
// string. The id comes from the caller, not from the JSON.
StageInfo ReadStage(const json& j, int id) {
    const Entry e(j, "stage " + std::to_string(id));
    StageInfo s;
    s.id = id;
    s.name = "Stage " + std::to_string(id);
    e.Read("name", s.name);
    e.Read("length", s.length);
    e.Read("winnerAwardedCoins", s.winnerAwardedCoins);
    e.Read("levelBonus", s.levelBonus);
    e.Read("price", s.price);
    e.Read("gravityScale", s.gravityScale);
    e.Read("coinSpacing", s.coinSpacing);
    // Raises smaller distances to 5 without a log line, so a 2 in the file becomes 5.
    s.coinSpacing = std::max(5.0f, s.coinSpacing);
    // Copied before the read overwrites it, because the filter below may remove every distance the
    // file gave and the default is then needed again.
    const std::vector<float> starterSpacing = s.fuelSpacing;
    e.Read("fuelSpacing", s.fuelSpacing);
    // Drops single short distances and keeps the rest: {10, 420} becomes {420}.
    std::erase_if(s.fuelSpacing, [](float d) { return d < 20; });
    if (s.fuelSpacing.empty()) {
        Report(e.where() + " \"fuelSpacing\" has no distance of 20 m or more; using " +
               json(starterSpacing).dump());
        s.fuelSpacing = starterSpacing;
    }
    const Entry t = e.Part("terrain");
    TerrainParams& p = s.terrain;
    t.Read("seed", p.seed);
    // Copied from the stage, not read from the terrain part, so the two lengths agree. It must
    // come after "length" is read above.
    p.length = s.length;
    t.Read("startFlat", p.startFlat);
    t.Read("step", p.step);
    t.Read("amplitude", p.amplitude);
    t.Read("amplitudeGrowth", p.amplitudeGrowth);
    t.Read("wavelength", p.wavelength);
    p.wavelength = std::max(5.0f, p.wavelength);
    t.Read("detail", p.detail);
    t.Read("maxSlopeDegrees", p.maxSlopeDegrees);
    // Sits in the terrain part of the file but is stored on the stage itself.
    t.Read("friction", s.friction);
    const Entry th = e.Part("theme");
    StageTheme& m = s.theme;
    th.ReadColor("skyTop", m.skyTop);
    th.ReadColor("skyBottom", m.skyBottom);
    th.ReadColor("ground", m.ground);
    th.ReadColor("groundDark", m.groundDark);
    th.ReadColor("edge", m.edge);
    th.ReadColor("edgeDark", m.edgeDark);
    th.ReadColor("hillsFar", m.hillsFar);
    th.ReadColor("hillsNear", m.hillsNear);
    th.Read("decor", m.decor);
    return s;
}

// Follows the same pattern as ReadStage: defaults first, then members, with the body, wheels and
// prices read from nested objects whose absence leaves their defaults.
CarInfo ReadCar(const json& j, int id) {
    const Entry e(j, "car " + std::to_string(id));
    CarInfo c;
    c.id = id;
    c.name = "Car " + std::to_string(id);
    e.Read("name", c.name);
    e.Read("price", c.price);
    e.Read("style", c.style);
    e.ReadColor("color", c.color);
    const Entry body = e.Part("body");
    body.Read("width", c.bodyWidth);
    body.Read("height", c.bodyHeight);
    body.Read("mass", c.bodyMass);
    body.ReadOutline("shape", c.bodyShape);
    const Entry w = e.Part("wheels");
    w.Read("radius", c.wheels.radius);
    w.Read("mass", c.wheels.mass);
    w.ReadPoint("rear", c.wheels.rear);
    w.ReadPoint("front", c.wheels.front);
    w.Read("frequency", c.wheels.frequency);
    w.Read("damping", c.wheels.damping);
    w.Read("friction", c.wheels.friction);
    e.Read("motorTorque", c.motorTorque);
    e.ReadPoint("centerOfMass", c.centerOfMass);
    e.Read("nitroThrust", c.nitroThrust);
    e.ReadTable("engineUpgrade", c.engineUpgrade);
    e.ReadTable("speedUpgrade", c.speedUpgrade);
    e.ReadTable("rotateUpgrade", c.rotateUpgrade);
    e.ReadTable("rotateBalanceUpgrade", c.rotateBalanceUpgrade);
    e.ReadTable("fuelUpgrade", c.fuelUpgrade);
    const Entry prices = e.Part("tunePrices");
    // Nitro is left out because its prices are one list for the whole catalog. The key's number is
    // used as the row, so these four keys must stay within the four rows of tunePrices.
    for (TuneKey key : {TuneKey::engine, TuneKey::suspension, TuneKey::fuel, TuneKey::speed})
        prices.ReadPrices(std::string(TuneKeyName(key)).c_str(),
                          c.tunePrices[static_cast<size_t>(key)]);
    return c;
}

json ParseOrEmpty(const std::string& text, const char* file) {
    if (text.empty()) return json::object();
    // The last argument turns exceptions off, so broken text yields a discarded value to test.
    // Valid JSON that is not an object at the top, such as a bare array, is refused too.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Report(std::string(file) + " is not valid JSON; using the built-in data");
        return json::object();
    }
    return j;
}

}  // namespace

std::optional<engine::Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the short form "#rrggbb" comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Takes one pair of digits per round: three rounds for 7 characters, four for 9.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string byte = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const unsigned long n = std::strtoul(byte.c_str(), &end, 16);
        // strtoul stops at the first character that is not a hex digit, so "1g" ends after one
        // character and the whole colour is refused.
        if (end != byte.c_str() + 2) return std::nullopt;
        v[i] = static_cast<unsigned>(n);
    }
    return engine::Color::Rgb(static_cast<int>(v[0]), static_cast<int>(v[1]),
                              static_cast<int>(v[2]), static_cast<int>(v[3]));
}

GameCatalog GameCatalog::FromJson(const std::string& stagesJson, const std::string& carsJson) {
    GameCatalog c;
    // Ids are positions: a race and a key name a stage or car by its number.
    const json stages = ParseOrEmpty(stagesJson, "stages.json");
    // The next id is the current size of the list, so elements that are not objects are skipped
    // without using one up: an object, a number and an object give stages 0 and 1. Removing or
    // reordering entries in the file changes the ids of those after them.
    if (auto it = stages.find("stages"); it != stages.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_object())
                c.stages_.push_back(ReadStage(s, static_cast<int>(c.stages_.size())));
    const json cars = ParseOrEmpty(carsJson, "cars.json");
    if (auto it = cars.find("cars"); it != cars.end() && it->is_array())
        for (const auto& car : *it)
            if (car.is_object()) c.cars_.push_back(ReadCar(car, static_cast<int>(c.cars_.size())));
    // Read from the top level of cars.json, beside the car list. If that file could not be used,
    // the object is empty and the default prices stay.
    Entry(cars, "cars.json").ReadPrices("nitroPrices", c.nitroPrices_);
    // The default id is 0, which matches the position of this single entry; only the name has to
    // be filled in.
    if (c.stages_.empty()) {
        Report("no stage entries; using the starter stage");
        c.stages_.emplace_back();
        c.stages_.back().name = "Stage 0";
    }
    if (c.cars_.empty()) {
        Report("no car entries; using the starter car");
        c.cars_.emplace_back();
        c.cars_.back().name = "Car 0";
    }
    return c;
}

const GameCatalog& GameCatalog::Get() {
    // Read once a run: a fresh engine (the next run, the next test) reads the files again.
    struct ReadOnce {
        std::optional<GameCatalog> catalog;
    };
    std::optional<GameCatalog>& catalog = engine::Engine::Current().RunLocal<ReadOnce>().catalog;
    // FromJson returns a catalog even when both files fail, so a failed read is not tried again
    // within the same run.
    if (!catalog) catalog = FromJson(ReadAsset("data/stages.json"), ReadAsset("data/cars.json"));
    return *catalog;
}

// The pointer goes into the catalog's own list, so the caller does not own it. An id below 0 or
// past the end gives null, which callers must check.
const StageInfo* GameCatalog::Stage(int id) const {
    return id >= 0 && id < static_cast<int>(stages_.size()) ? &stages_[static_cast<size_t>(id)]
                                                            : nullptr;
}

// The static empty list lets the function return a reference for a key with no row here, such as
// nitro.
const std::vector<int>& CarInfo::TunePrices(TuneKey key) const {
    static const std::vector<int> none;
    const auto row = static_cast<size_t>(key);
    return row < tunePrices.size() ? tunePrices[row] : none;
}

const CarInfo* GameCatalog::Car(int id) const {
    return id >= 0 && id < static_cast<int>(cars_.size()) ? &cars_[static_cast<size_t>(id)]
                                                          : nullptr;
}

// Each limit is the length of a list: ten price steps buy levels 1 to 10, so the top level is 10,
// and five level bonuses make five targets. Changing the data therefore moves the limits with it.
RecordLimits GameCatalog::recordLimits() const {
    RecordLimits limits;
    for (const CarInfo& car : cars_) {
        std::array<int, 5>& top = limits.topTuneLevels[car.id];
        for (size_t row = 0; row < car.tunePrices.size(); ++row)
            top[row] = static_cast<int>(car.tunePrices[row].size());
        // Nitro has no row in the car, so its slot is filled from the catalog's list and is the
        // same for each car.
        top[static_cast<size_t>(TuneKey::nitro)] = static_cast<int>(nitroPrices_.size());
    }
    for (const StageInfo& stage : stages_)
        limits.stageTargets[stage.id] = static_cast<int>(stage.levelBonus.size());
    return limits;
}

}  // namespace content
