/*
 * Keeps the player's progress in the stored settings and mirrors the part that travels to the
 * server in dataModel. Getters read the settings at the call; setters of synchronised values write
 * both. The mirror is rebuilt from the settings when the store is created, and PushDataToServer
 * sends it as it stands. Purchases and pulled records change several values in one transaction;
 * that undoes only the settings, so both paths copy dataModel first and put it back on failure.
 * Code that writes a synchronised setting directly must update dataModel too, or the next push
 * carries the old value.
 */
#include "data/OrvGameData.h"

#include <algorithm>
#include <cmath>

#include "base/LocalizedTexts.h"
#include "data/ProgressKeys.h"
#include "data/PulledRecordBounds.h"
#include "data/TuneKey.h"
#include "engine/core/Engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

using platform::Prefs;

// Creates an absent list first. A number already listed is not added again, so unlocking the same
// car twice leaves the list as it was.
void AddIfAbsent(std::optional<std::vector<int>>& list, int id) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
}

// Drops the entries whose keys are not of the map's own shape, so that a bad record cannot
// write over another setting (a tuning entry named "ORV_COIN" would replace the balance).
template <class Map>
void DropForeignKeys(Map& map, bool (*isOwnKey)(std::string_view), const char* mapName) {
    // The loop header has no increment because erase already returns the entry after the removed
    // one; advancing again would skip an entry or run past the end.
    for (auto it = map.begin(); it != map.end();) {
        if (isOwnKey(it->first)) {
            ++it;
            continue;
        }
        platform::Log::Debug(std::string("OrvGameData: SaveLocalFromData skipped \"") + it->first +
                             "\" of " + mapName + ": not a key of that map");
        it = map.erase(it);
    }
}

// What is shown when the language files cannot be asked.
constexpr const char* kNotSavedFallback = "Not enough space to save progress.";

// Remembers that the dialog was shown; TellProgressNotSaved keeps it with the current engine, so a
// new engine starts with false.
struct ProgressNotSavedNotice {
    bool shown = false;
};

// Falls back both when the engine has no LocalizedTexts object and when the text for the tag is
// empty.
std::string TextOr(const char* tag, const char* fallback) {
    const auto* texts = engine::Engine::Current().FindObjectOfType<LocalizedTexts>();
    const std::string text = texts ? texts->GetLocalizedTextForTag(tag) : "";
    return text.empty() ? fallback : text;
}

}  // namespace

// ---------------------------------------------------------------- access

OrvGameData* OrvGameData::Instance() {
    return instance.GetOrCreate("GameData", [](OrvGameData& store) { store.Initialize(); });
}

OrvGameData* OrvGameData::InstanceIfAny() {
    return instance.IfAny();
}

// ---------------------------------------------------------------- properties

int OrvGameData::Coin() const {
    return Prefs().GetInt(ProgressKeys::COIN);
}

void OrvGameData::Coin(int value) {
    if (!Prefs().SetInt(ProgressKeys::COIN, value)) TellProgressNotSaved();
    // Reads the balance back instead of copying value, so the record follows what the settings
    // hold even when the write failed. The event comes last, so listeners find setting and record
    // already updated.
    dataModel.coins = Coin();
    onCoinChange.Invoke();
}

int OrvGameData::GamePlayCounter() const {
    return Prefs().GetInt(ProgressKeys::GAME_PLAY_COUNTER);
}

void OrvGameData::GamePlayCounter(int value) {
    Prefs().SetInt(ProgressKeys::GAME_PLAY_COUNTER, value);
    dataModel.gamePlayCounter = value;
}

int OrvGameData::nitroAmount() const {
    return Prefs().GetInt(ProgressKeys::NITRO);
}

void OrvGameData::nitroAmount(int value) {
    dataModel.nitro = value;
    Prefs().SetInt(ProgressKeys::NITRO, value);
}

// The selected car and stage have no member in OrvData, so they stay on this device and their
// setters leave dataModel alone.
int OrvGameData::carSelect() const {
    return Prefs().GetInt(ProgressKeys::SELECTED_CAR);
}

void OrvGameData::carSelect(int value) {
    Prefs().SetInt(ProgressKeys::SELECTED_CAR, value);
}

int OrvGameData::stageSelect() const {
    return Prefs().GetInt(ProgressKeys::SELECTED_LEVEL);
}

void OrvGameData::stageSelect(int value) {
    Prefs().SetInt(ProgressKeys::SELECTED_LEVEL, value);
}

std::optional<std::string> OrvGameData::UserName() const {
    return StoredText(ProgressKeys::USER_NAME);
}

void OrvGameData::UserName(const std::string& value) {
    Prefs().SetString(ProgressKeys::USER_NAME, value);
}

std::optional<std::string> OrvGameData::UserId() const {
    return StoredText(ProgressKeys::USER_ID);
}

void OrvGameData::UserId(const std::string& value) {
    Prefs().SetString(ProgressKeys::USER_ID, value);
}

std::optional<std::string> OrvGameData::UserEmail() const {
    return StoredText(ProgressKeys::USER_EMAIL);
}

void OrvGameData::UserEmail(const std::string& value) {
    Prefs().SetString(ProgressKeys::USER_EMAIL, value);
}

std::optional<OrvFacebookUser> OrvGameData::facebookUser() const {
    // Built from the stored fields at every read, so a new login's identity shows at once.
    auto name = UserName();
    auto id = UserId();
    auto email = UserEmail();
    // One missing field means no identity at all; a stored but empty field still counts as
    // present.
    if (!name || !id || !email) return std::nullopt;
    OrvFacebookUser user;
    user.userName = *name;
    user.userId = *id;
    user.email = *email;
    return user;
}

std::optional<std::string> OrvGameData::StoredText(const char* key) {
    // GetString alone could not tell a missing key from a stored empty text, so the key is asked
    // for first.
    if (!Prefs().HasKey(key)) return std::nullopt;
    return Prefs().GetString(key);
}

// ---------------------------------------------------------------- unlocks, tuning, records

void OrvGameData::Initialize() {
    appConfigurationData = OrvAppConfigurationData{};
    CloneDataFromPlayerprefs();
}

bool OrvGameData::IsUnlockedValue(const std::string& key) {
    // Just the one value counts as unlocked; an absent setting reads as 0 and so means locked.
    return Prefs().GetInt(key) == ProgressKeys::UNLOCKED;
}

bool OrvGameData::isUnlockCar(int id) const {
    // Car 0 needs no stored setting, so it is in the list even on a fresh install.
    return id == 0 || IsUnlockedValue(ProgressKeys::Car(id));
}

void OrvGameData::UnlockCar(int id) {
    AddIfAbsent(dataModel.carUnlockedList, id);
    Prefs().SetInt(ProgressKeys::Car(id), ProgressKeys::UNLOCKED);
}

bool OrvGameData::isUnlockStage(int id) const {
    return id == 0 || IsUnlockedValue(ProgressKeys::Level(id));
}

void OrvGameData::UnlockStage(int id) {
    AddIfAbsent(dataModel.stageUnlockedList, id);
    Prefs().SetInt(ProgressKeys::Level(id), ProgressKeys::UNLOCKED);
}

int OrvGameData::GetLevelTune(const std::string& id) const {
    // The id is itself the settings key, such as "engine3", with no prefix added.
    return Prefs().GetInt(id);
}

void OrvGameData::SetLevelTune(const std::string& id, int level) {
    if (!dataModel.tuneCarDic) dataModel.tuneCarDic.emplace();
    (*dataModel.tuneCarDic)[id] = level;
    Prefs().SetInt(id, level);
}

float OrvGameData::GetCarMaxDistance() const {
    return GetCarMaxDistance(carSelect(), stageSelect());
}

float OrvGameData::GetCarMaxDistance(int carId, int stageId) const {
    return Prefs().GetFloat(ProgressKeys::MaxDistance(carId, stageId));
}

void OrvGameData::SetCarMaxDistance(float distance) {
    SetCarMaxDistance(carSelect(), stageSelect(), distance);
}

void OrvGameData::SetCarMaxDistance(int carId, int stageId, float distance) {
    const std::string key = ProgressKeys::MaxDistance(carId, stageId);
    // A broken distance would be written to the server as null and make every later pull of
    // this record unreadable; the stored best stays as it was.
    if (!std::isfinite(distance)) {
        platform::Log::Debug(
            "OrvGameData: SetCarMaxDistance refused a distance that is not a "
            "number for " +
            key);
        return;
    }
    // dataModel can be a record whose maps are absent, so the map is created before it is indexed.
    if (!dataModel.maxDistanceDic) dataModel.maxDistanceDic.emplace();
    (*dataModel.maxDistanceDic)[key] = distance;
    Prefs().SetFloat(key, distance);
}

int OrvGameData::GetLevelStageReactDistance() const {
    return GetLevelStageReactDistance(stageSelect());
}

int OrvGameData::GetLevelStageReactDistance(int stageId) const {
    return Prefs().GetInt(ProgressKeys::LevelStage(stageId));
}

void OrvGameData::SetLevelStageReactDistance(int level) {
    SetLevelStageReactDistance(stageSelect(), level);
}

void OrvGameData::SetLevelStageReactDistance(int stageId, int level) {
    const std::string key = ProgressKeys::LevelStage(stageId);
    if (!dataModel.levelInStageDic) dataModel.levelInStageDic.emplace();
    (*dataModel.levelInStageDic)[key] = level;
    Prefs().SetInt(key, level);
}

// ---------------------------------------------------------------- purchases

bool OrvGameData::Purchase(int price, const std::function<void()>& storeItem) {
    // A price of 0 is allowed, and a price equal to the balance leaves 0 coins. With 500 coins a
    // price of 200 stores 300; a price of 600 stops here with nothing touched.
    if (price < 0 || Coin() < price) return false;
    const OrvData before = dataModel;
    const int coins = Coin() - price;
    bool stored = false;
    {
        // The block ends the transaction before stored is examined, so the settings are already
        // rolled back when the record is restored and the dialog shown.
        platform::Settings::Transaction purchase(Prefs());
        if (purchase.began()) {
            // Writes the setting directly instead of calling Coin(value), which would raise
            // onCoinChange before the commit has succeeded.
            Prefs().SetInt(ProgressKeys::COIN, coins);
            dataModel.coins = coins;
            // The callback uses the ordinary setters, so its writes join the open transaction and
            // its change to dataModel is covered by the copy in before.
            storeItem();
            stored = purchase.Commit();
        }
    }
    if (!stored) {
        dataModel = before;  // the store undid its half; the record follows it
        platform::Log::Debug("OrvGameData: a purchase of " + std::to_string(price) +
                             " coins could not be stored and was not made");
        TellProgressNotSaved();
        return false;
    }
    // Raised once the commit is done, so listeners never see a balance that is then taken back.
    onCoinChange.Invoke();
    return true;
}

bool OrvGameData::BuyLevelTune(const std::string& id, int level, int price) {
    return Purchase(price, [&] { SetLevelTune(id, level); });
}

bool OrvGameData::BuyCar(int id, int price) {
    return Purchase(price, [&] { UnlockCar(id); });
}

bool OrvGameData::BuyStage(int id, int price) {
    return Purchase(price, [&] { UnlockStage(id); });
}

bool OrvGameData::BuyNitro(int amount, int price) {
    // The amount is the new total, not an addition: with 2 charges held, an amount of 5 leaves 5.
    return Purchase(price, [&] { nitroAmount(amount); });
}

void OrvGameData::TellProgressNotSaved() {
    auto& notice = engine::Engine::Current().RunLocal<ProgressNotSavedNotice>();
    if (notice.shown) return;
    notice.shown = true;
    platform::Device::ShowDialog(TextOr("txt-no-space", kNotSavedFallback), TextOr("txt-ok", "OK"));
}

// ---------------------------------------------------------------- the record

void OrvGameData::CloneDataFromPlayerprefs() {
    // The Build methods dereference the maps unchecked, so each collection has to exist before
    // they run. The record is assembled apart and replaces dataModel in one move at the end.
    OrvData data = OrvData{}.WithAllCollections();
    data.coins = Coin();
    data.nitro = nitroAmount();
    data.gamePlayCounter = GamePlayCounter();
    for (int car = 0; car <= MAX_CAR_ID; ++car)
        if (isUnlockCar(car)) data.carUnlockedList->push_back(car);
    for (int stage = 0; stage <= MAX_STAGE_ID; ++stage)
        if (isUnlockStage(stage)) data.stageUnlockedList->push_back(stage);
    BuildDistanceRecord(data);
    BuildLevelRecord(data);
    BuildTuneRecord(data);
    dataModel = std::move(data);
}

// Goes car by car, then stage by stage, which sets the entry order in the JSON. Both bounds are
// inclusive, giving 11 cars by 11 stages. A distance of 0 means no record and is left out, as is
// one that is not finite.
void OrvGameData::BuildDistanceRecord(OrvData& data) const {
    for (int car = 0; car <= MAX_CAR_ID; ++car) {
        for (int stage = 0; stage <= MAX_STAGE_ID; ++stage) {
            const float best = GetCarMaxDistance(car, stage);
            if (best > 0 && std::isfinite(best))
                (*data.maxDistanceDic)[ProgressKeys::MaxDistance(car, stage)] = best;
        }
    }
}

void OrvGameData::BuildLevelRecord(OrvData& data) const {
    for (int stage = 0; stage <= MAX_STAGE_ID; ++stage) {
        const int reached = GetLevelStageReactDistance(stage);
        // A stage with no target reached gets no entry; readers of the settings see 0 for it
        // anyway.
        if (reached >= 1) (*data.levelInStageDic)[ProgressKeys::LevelStage(stage)] = reached;
    }
}

void OrvGameData::BuildTuneRecord(OrvData& data) const {
    for (int car = 0; car <= MAX_CAR_ID; ++car) {
        for (TuneKey tune : kAllTuneKeys) {
            // The same key names the setting and the map entry, for example "speed4" for car 4.
            const std::string key = TuneCarKey(tune, car);
            const int level = GetLevelTune(key);
            if (level >= 1) (*data.tuneCarDic)[key] = level;
        }
    }
}

void OrvGameData::SaveLocalFromData(OrvData data) {
    // A record without some list or map adds nothing of that kind.
    data = data.WithAllCollections();
    // Bounding runs before the transaction and changes data itself, measured against the coins and
    // nitro now stored. The names of what was dropped come back as text, empty when nothing was.
    const std::string dropped = BoundPulledRecord(
        data, recordLimits_ ? *recordLimits_ : RecordLimits::Fallback(), Coin(), nitroAmount());
    if (!dropped.empty())
        platform::Log::Debug(
            "OrvGameData: the pulled record carried values no game makes; not "
            "stored: " +
            dropped);
    // The setters called below change dataModel as they go, so the copy has to be taken before the
    // first of them.
    const OrvData before = dataModel;
    bool stored = false;
    {
        // One commit for the whole record, not one a value.
        platform::Settings::Transaction pull(Prefs());
        if (pull.began()) {
            // This setter raises onCoinChange while the transaction is still open, so listeners
            // can hear of the pulled balance before it is committed.
            Coin(data.coins);
            nitroAmount(data.nitro);
            GamePlayCounter(data.gamePlayCounter);
            // Unlocking only adds: a car or stage unlocked on this device but missing from the
            // pulled lists keeps its stored setting.
            for (int id : *data.carUnlockedList) UnlockCar(id);
            for (int id : *data.stageUnlockedList) UnlockStage(id);
            StoreReceivedMaps(data);
            stored = pull.Commit();
        }
    }
    if (!stored) {
        dataModel = before;
        platform::Log::Debug(
            "OrvGameData: the pulled record could not be stored; the progress "
            "on this device stays as it was");
        // Listeners may have heard the pulled balance during the transaction; raising the event
        // again lets them read the restored one.
        onCoinChange.Invoke();
        TellProgressNotSaved();
        return;
    }
    // Replaces what the setters left in dataModel with the bounded record, whose foreign keys
    // StoreReceivedMaps has already removed.
    dataModel = std::move(data);
}

// Map keys are used as settings names, so foreign ones must go before the first write. Writing
// straight to the settings is enough here, because the caller adopts data as dataModel after the
// commit. It must be called with all three maps present and inside the caller's transaction.
void OrvGameData::StoreReceivedMaps(OrvData& data) {
    DropForeignKeys(*data.tuneCarDic, &ProgressKeys::IsTuneCar, "tuneCarDic");
    DropForeignKeys(*data.maxDistanceDic, &ProgressKeys::IsMaxDistance, "maxDistanceDic");
    DropForeignKeys(*data.levelInStageDic, &ProgressKeys::IsLevelStage, "levelInStageDic");
    for (const auto& [key, level] : *data.tuneCarDic) Prefs().SetInt(key, level);
    for (const auto& [key, best] : *data.maxDistanceDic) Prefs().SetFloat(key, best);
    for (const auto& [key, reached] : *data.levelInStageDic) Prefs().SetInt(key, reached);
}

// ---------------------------------------------------------------- the server

std::optional<SocialAccount> OrvGameData::LoggedInAccount() const {
    const IAccountState* state = accountRegistry_.accountState();
    if (!state) return std::nullopt;
    if (state->IsFacebookUserLogin()) {
        // A Facebook login whose stored identity is incomplete does not end the search; the Apple
        // account is tried next.
        if (auto user = facebookUser())
            return SocialAccount{user->userId, user->userName, user->email, "Facebook"};
    }
    if (auto apple = state->AppleSignedInAccount()) {
        apple->signinMethod = "Apple";
        return apple;
    }
    return std::nullopt;
}

void OrvGameData::PushDataToServer() {
    if (holdServerPushes) return;  // a watched run's progress is no one's
    // Nobody logged in is the normal quiet case: nothing is sent and nothing logged.
    const auto account = LoggedInAccount();
    if (!account) return;
    IPlayerDataPush* push = accountRegistry_.playerDataPush();
    if (!push) {
        platform::Log::Debug(
            "OrvGameData: nothing pushed to the game server: no game server "
            "client is installed");
        return;
    }
    // The reply is only logged: a refused push is not repeated here and changes no progress. The
    // callback captures nothing, so it does not depend on the store still existing when the answer
    // comes.
    push->ValidateTokenAndPushData(*account, dataModel, [](bool accepted) {
        platform::Log::Debug(std::string("PUSHING STATUS: ") + (accepted ? "True" : "False"));
    });
}
