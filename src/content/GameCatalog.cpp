#include "content/GameCatalog.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "platform/files.h"
#include "platform/log.h"

namespace content {

namespace {

using nlohmann::json;

void Report(const std::string& what) { platform::Log::Debug("Catalog: " + what); }

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(platform::AssetsDir() + "/" + relative, std::ios::binary);
    if (!in) {
        Report("cannot read " + relative + "; using the built-in data");
        return "";
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T>
T Value(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Report(std::string("\"") + key + "\" has the wrong type; using " + "its default");
        return fallback;
    }
}

engine::Color ColorValue(const json& j, const char* key, engine::Color fallback) {
    auto text = Value<std::string>(j, key, "");
    if (text.empty()) return fallback;
    auto c = ParseHexColor(text);
    if (!c) Report(std::string("\"") + key + "\" is not a colour: " + text);
    return c.value_or(fallback);
}

std::vector<engine::Vec2> PointsValue(const json& j, const char* key) {
    std::vector<engine::Vec2> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& p : *it)
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
            out.push_back({p[0].get<float>(), p[1].get<float>()});
    return out;
}

StageInfo ReadStage(const json& j) {
    StageInfo s;
    s.id = Value(j, "id", 0);
    s.name = Value<std::string>(j, "name", "Stage " + std::to_string(s.id));
    s.length = Value(j, "length", 3700.0f);
    s.winnerAwardedCoins = Value(j, "winnerAwardedCoins", 30000);
    s.levelBonus = Value<std::vector<int>>(j, "levelBonus", {});
    s.price = Value(j, "price", 0);
    s.gravityScale = Value(j, "gravityScale", 1.0f);
    s.coinSpacing = std::max(5.0f, Value(j, "coinSpacing", 45.0f));
    s.fuelSpacing = Value<std::vector<float>>(j, "fuelSpacing", {450.0f});
    std::erase_if(s.fuelSpacing, [](float d) { return d < 20; });
    if (s.fuelSpacing.empty()) s.fuelSpacing = {450.0f};
    const json t = j.value("terrain", json::object());
    TerrainParams& p = s.terrain;
    p.seed = Value<uint32_t>(t, "seed", 1);
    p.length = s.length;
    p.startFlat = Value(t, "startFlat", p.startFlat);
    p.step = Value(t, "step", p.step);
    p.amplitude = Value(t, "amplitude", p.amplitude);
    p.amplitudeGrowth = Value(t, "amplitudeGrowth", p.amplitudeGrowth);
    p.wavelength = std::max(5.0f, Value(t, "wavelength", p.wavelength));
    p.detail = Value(t, "detail", p.detail);
    p.maxSlopeDegrees = Value(t, "maxSlopeDegrees", p.maxSlopeDegrees);
    s.friction = Value(t, "friction", 1.0f);
    const json th = j.value("theme", json::object());
    StageTheme& m = s.theme;
    m.skyTop = ColorValue(th, "skyTop", engine::Color::Rgb(63, 143, 224));
    m.skyBottom = ColorValue(th, "skyBottom", engine::Color::Rgb(191, 230, 255));
    m.ground = ColorValue(th, "ground", engine::Color::Rgb(122, 82, 48));
    m.groundDark = ColorValue(th, "groundDark", engine::Color::Rgb(85, 56, 32));
    m.edge = ColorValue(th, "edge", engine::Color::Rgb(93, 187, 58));
    m.edgeDark = ColorValue(th, "edgeDark", engine::Color::Rgb(63, 143, 39));
    m.hillsFar = ColorValue(th, "hillsFar", engine::Color::Rgb(143, 199, 160));
    m.hillsNear = ColorValue(th, "hillsNear", engine::Color::Rgb(94, 168, 111));
    m.decor = Value<std::string>(th, "decor", "trees");
    return s;
}

std::vector<float> Table(const json& j, const char* key, float a, float b) {
    auto table = Value<std::vector<float>>(j, key, {});
    if (table.size() >= 11) return table;
    if (!table.empty()) Report(std::string("\"") + key + "\" needs 11 entries; using a default ramp");
    table.clear();
    for (int i = 0; i <= 10; ++i) table.push_back(a + (b - a) * static_cast<float>(i) / 10);
    return table;
}

CarInfo ReadCar(const json& j) {
    CarInfo c;
    c.id = Value(j, "id", 0);
    c.name = Value<std::string>(j, "name", "Car " + std::to_string(c.id));
    c.price = Value(j, "price", 0);
    c.style = Value<std::string>(j, "style", "jeep");
    c.color = ColorValue(j, "color", engine::Color::Rgb(224, 69, 43));
    const json body = j.value("body", json::object());
    c.bodyWidth = Value(body, "width", c.bodyWidth);
    c.bodyHeight = Value(body, "height", c.bodyHeight);
    c.bodyMass = Value(body, "mass", c.bodyMass);
    c.bodyShape = PointsValue(body, "shape");
    if (c.bodyShape.size() < 3 || c.bodyShape.size() > 8) {
        const float w = c.bodyWidth / 2, h = c.bodyHeight / 2;
        c.bodyShape = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    }
    const json w = j.value("wheels", json::object());
    c.wheels.radius = Value(w, "radius", c.wheels.radius);
    c.wheels.mass = Value(w, "mass", c.wheels.mass);
    auto rear = Value<std::vector<float>>(w, "rear", {-0.75f, -0.42f});
    auto front = Value<std::vector<float>>(w, "front", {0.78f, -0.42f});
    if (rear.size() == 2) c.wheels.rear = {rear[0], rear[1]};
    if (front.size() == 2) c.wheels.front = {front[0], front[1]};
    c.wheels.frequency = Value(w, "frequency", c.wheels.frequency);
    c.wheels.damping = Value(w, "damping", c.wheels.damping);
    c.wheels.friction = Value(w, "friction", c.wheels.friction);
    c.motorTorque = Value(j, "motorTorque", c.motorTorque);
    c.engineUpgrade = Table(j, "engineUpgrade", 1400, 2300);
    c.speedUpgrade = Table(j, "speedUpgrade", 14, 22);
    c.rotateUpgrade = Table(j, "rotateUpgrade", 140, 260);
    c.rotateBalanceUpgrade = Table(j, "rotateBalanceUpgrade", 260, 140);
    c.fuelUpgrade = Table(j, "fuelUpgrade", 0.17f, 0.34f);
    c.prices = Value<std::vector<int>>(j, "prices", {1000, 2000, 3500, 5000, 7000, 9500, 12500, 16000, 20000, 25000});
    if (c.prices.size() > 10) c.prices.resize(10);  // levels go from 0 to 10
    return c;
}

json ParseOrEmpty(const std::string& text, const char* file) {
    if (text.empty()) return json::object();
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
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::string byte = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        const unsigned long n = std::strtoul(byte.c_str(), &end, 16);
        if (end != byte.c_str() + 2) return std::nullopt;
        v[i] = static_cast<unsigned>(n);
    }
    return engine::Color::Rgb(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                              static_cast<int>(v[3]));
}

GameCatalog GameCatalog::FromJson(const std::string& stagesJson, const std::string& carsJson) {
    GameCatalog c;
    const json stages = ParseOrEmpty(stagesJson, "stages.json");
    if (auto it = stages.find("stages"); it != stages.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_object()) c.stages_.push_back(ReadStage(s));
    const json cars = ParseOrEmpty(carsJson, "cars.json");
    if (auto it = cars.find("cars"); it != cars.end() && it->is_array())
        for (const auto& car : *it)
            if (car.is_object()) c.cars_.push_back(ReadCar(car));
    c.nitroPrices_ = Value<std::vector<int>>(cars, "nitroPrices", {300, 400, 500, 650, 800});
    // Ids are positions: a race and a key name a stage or car by its number.
    if (c.stages_.empty()) c.stages_.push_back(ReadStage(json::object()));
    if (c.cars_.empty()) c.cars_.push_back(ReadCar(json::object()));
    for (size_t i = 0; i < c.stages_.size(); ++i) c.stages_[i].id = static_cast<int>(i);
    for (size_t i = 0; i < c.cars_.size(); ++i) c.cars_[i].id = static_cast<int>(i);
    return c;
}

const GameCatalog& GameCatalog::Get() {
    // Read once a run: a fresh engine (the next run, the next test) reads the files again.
    struct ReadOnce {
        std::optional<GameCatalog> catalog;
    };
    std::optional<GameCatalog>& catalog = engine::Engine::Current().RunLocal<ReadOnce>().catalog;
    if (!catalog) catalog = FromJson(ReadAsset("data/stages.json"), ReadAsset("data/cars.json"));
    return *catalog;
}

const StageInfo* GameCatalog::Stage(int id) const {
    return id >= 0 && id < static_cast<int>(stages_.size()) ? &stages_[static_cast<size_t>(id)] : nullptr;
}

const CarInfo* GameCatalog::Car(int id) const {
    return id >= 0 && id < static_cast<int>(cars_.size()) ? &cars_[static_cast<size_t>(id)] : nullptr;
}

}  // namespace content
