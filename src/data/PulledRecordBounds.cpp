/*
 * Filters a pulled record in place against limits held by id, and returns one line saying what was
 * removed. BoundPulledRecord first swaps negative balances for the local ones, then runs the
 * unlock lists through BoundIds and the keyed maps through BoundMap, whose predicates parse each
 * key and look its ids up. Both report to one Dropped collector, which becomes the returned text
 * at the end. Lists and maps the record lacks stay absent.
 */
#include "data/PulledRecordBounds.h"

#include <cmath>
#include <set>
#include <string_view>
#include <vector>

#include "data/OrvData.h"
#include "data/TuneKey.h"

namespace {

constexpr int kFallbackIds = 10;
constexpr int kFallbackTopLevel = 10;
constexpr int kFallbackTargets = 5;

// Every problem of one kind counted once, with its first example, for a short log line.
class Dropped {
  public:
    void Add(const std::string& kind, const std::string& example) {
        // A new kind starts at count 0, so only its first example is stored: ids 42 and 57 of no
        // car give "2 unlock ids of no car (42)".
        auto& [count, first] = kinds_[kind];
        if (count++ == 0) first = example;
    }
    std::string Summary() const {
        std::string line;
        for (const auto& [kind, entry] : kinds_) {
            if (!line.empty()) line += "; ";
            line += std::to_string(entry.first) + " " + kind + " (" + entry.second + ")";
        }
        return line;
    }

  private:
    std::map<std::string, std::pair<int, std::string>> kinds_;
};

// The number after prefix in key, or -1 when the key has another shape.
int IdAfter(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return -1;
    key.remove_prefix(prefix.size());
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (key.empty() || key.size() > 9) return -1;
    int id = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
    }
    return id;
}

template <class Limits>
bool Exists(const Limits& byId, int id) {
    return byId.find(id) != byId.end();
}

void BoundIds(std::optional<std::vector<int>>& ids, const std::map<int, int>& stages,
              const std::map<int, std::array<int, 5>>& cars, bool ofCars, Dropped& dropped) {
    if (!ids) return;
    std::vector<int> kept;
    std::set<int> seen;
    // Duplicates vanish without being counted as dropped, and the order of first appearance holds:
    // with cars 0 to 10, the list 3, 3, 42, 1 becomes 3, 1 with one drop.
    for (int id : *ids) {
        if (ofCars ? !Exists(cars, id) : !Exists(stages, id)) {
            dropped.Add(ofCars ? "unlock ids of no car" : "unlock ids of no stage",
                        std::to_string(id));
        } else if (seen.insert(id).second) {
            kept.push_back(id);
        }
    }
    *ids = std::move(kept);
}

template <class Map, class Keep>
void BoundMap(Map& map, Keep keep, const char* kind, Dropped& dropped) {
    for (auto it = map.begin(); it != map.end();) {
        if (keep(it->first, it->second)) {
            ++it;
            continue;
        }
        // The text is built before the erase, which destroys the key and value; erase then hands
        // back the next entry so the loop can go on.
        dropped.Add(kind, it->first + " = " + std::to_string(it->second));
        it = map.erase(it);
    }
}

// The car and the row a tuning key ("engine3") is about; none for another shape.
std::optional<std::pair<int, size_t>> TuneOf(std::string_view key) {
    for (TuneKey tune : kAllTuneKeys) {
        const int car = IdAfter(key, TuneKeyName(tune));
        // The enum value doubles as the index into a car's five top levels, so the order of
        // TuneKey must match the order of those rows.
        if (car >= 0) return std::pair{car, static_cast<size_t>(tune)};
    }
    return std::nullopt;
}

// The car and stage of a best-distance key ("MAX_1_0"); none for another shape.
std::optional<std::pair<int, int>> CarAndStageOf(std::string_view key) {
    if (!key.starts_with("MAX_")) return std::nullopt;
    key.remove_prefix(4);
    // For "MAX_1_0" this splits "1_0" into 1 and 0; a further underscore lands in the stage part
    // and fails its digit check.
    const size_t split = key.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    const int car = IdAfter(key.substr(0, split), "");
    const int stage = IdAfter(key.substr(split + 1), "");
    if (car < 0 || stage < 0) return std::nullopt;
    return std::pair{car, stage};
}

}  // namespace

RecordLimits RecordLimits::Fallback() {
    RecordLimits limits;
    for (int id = 0; id <= kFallbackIds; ++id) {
        limits.topTuneLevels[id].fill(kFallbackTopLevel);
        limits.stageTargets[id] = kFallbackTargets;
    }
    return limits;
}

std::string BoundPulledRecord(OrvData& record, const RecordLimits& limits, int localCoins,
                              int localNitro) {
    Dropped dropped;
    if (record.coins < 0) {
        // Noted before the overwrite, so the summary shows the pulled value: -50 with 200 local
        // coins stores 200 and reports -50.
        dropped.Add("coin balance below 0", std::to_string(record.coins));
        record.coins = localCoins;
    }
    if (record.nitro < 0) {
        dropped.Add("nitro count below 0", std::to_string(record.nitro));
        record.nitro = localNitro;
    }
    const auto& cars = limits.topTuneLevels;
    const auto& stages = limits.stageTargets;
    BoundIds(record.carUnlockedList, stages, cars, true, dropped);
    BoundIds(record.stageUnlockedList, stages, cars, false, dropped);
    if (record.tuneCarDic)
        BoundMap(
            *record.tuneCarDic,
            [&](const std::string& key, int level) {
                const auto tune = TuneOf(key);
                if (!tune) return true;  // not a tuning key: the store drops it by its shape
                // Must come before at(), which throws for an unknown car. With the fallback limits
                // "engine3" passes at 10 and is dropped at 11.
                if (!Exists(cars, tune->first)) return false;
                return level >= 0 && level <= cars.at(tune->first)[tune->second];
            },
            "tuning levels off their table", dropped);
    if (record.levelInStageDic)
        BoundMap(
            *record.levelInStageDic,
            [&](const std::string& key, int reached) {
                const int stage = IdAfter(key, "LEVEL_STAGE_");
                if (stage < 0) return true;
                return Exists(stages, stage) && reached >= 0 && reached <= stages.at(stage);
            },
            "level targets off their stage's list", dropped);
    if (record.maxDistanceDic)
        BoundMap(
            *record.maxDistanceDic,
            [&](const std::string& key, float best) {
                const auto ids = CarAndStageOf(key);
                if (!ids) return true;
                // Positive infinity would pass the test against 0, so finiteness is asked
                // separately.
                return Exists(cars, ids->first) && Exists(stages, ids->second) &&
                       std::isfinite(best) && best >= 0;
            },
            "best distances that no run makes", dropped);
    return dropped.Summary();
}
