// The single owner of the player's persistent progress: coins, unlocked cars and stages, the
// selection, tuning levels, nitro charges, best distances, level targets reached, games played
// and the cached Facebook identity. Every value lives in the stored settings and is written the
// moment it changes (a purchase's coins and item together, and a pulled record, each in one
// transaction); beside them the store keeps the synchronisable record (dataModel) that travels
// to and from the game server, and the ad configuration record.
//
// The store is a component on a kept object named "GameData", created on first use of
// Instance() in the current engine; a new engine gets a new store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/AccountRegistry.h"
#include "data/OrvAppConfigurationData.h"
#include "data/OrvData.h"
#include "data/OrvFacebookUser.h"
#include "data/PulledRecordBounds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/KeptSingleton.h"
#include "engine/core/Object.h"

class OrvGameData : public engine::Component {
  public:
    /// Highest car number scanned when the record is built.
    static constexpr int MAX_CAR_ID = 10;
    /// Highest stage number scanned when the record is built.
    static constexpr int MAX_STAGE_ID = 10;

    /// Raised after every change of the coin balance, inside the Coin setter.
    static inline engine::Event<> onCoinChange;

    /// The store of the current engine, created (and initialised) on first use.
    static OrvGameData* Instance();
    /// The store of the current engine if one exists, without creating it (use this from
    /// OnDestroy, when the store may already be gone).
    static OrvGameData* InstanceIfAny();

    /// Ad switches and thresholds; the defaults unless something replaces them.
    OrvAppConfigurationData appConfigurationData;
    /// In-memory mirror of the synchronisable progress.
    OrvData dataModel;
    /// While true (a replay is being watched in the game) nothing is pushed to the server.
    bool holdServerPushes = false;

    // ---- properties: each reads or writes its stored setting at the moment of the call
    /// Coin balance ("ORV_COIN").
    int Coin() const;
    /// Stores the balance, mirrors it in dataModel and raises onCoinChange.
    void Coin(int value);
    /// Games started ("GAME_PLAY_COUNTER").
    int GamePlayCounter() const;
    /// Stores the counter and mirrors it in dataModel.
    void GamePlayCounter(int value);
    /// Nitro charges ("Nitro").
    int nitroAmount() const;
    /// Mirrors the charges in dataModel and stores them.
    void nitroAmount(int value);
    /// Selected car ("SelectedCar").
    int carSelect() const;
    /// Stores the selected car.
    void carSelect(int value);
    /// Selected stage ("SelectedLevel").
    int stageSelect() const;
    /// Stores the selected stage.
    void stageSelect(int value);
    /// Facebook user name ("user-name"), none when absent.
    std::optional<std::string> UserName() const;
    /// Stores the Facebook user name.
    void UserName(const std::string& value);
    /// Facebook user id ("user-id"), none when absent.
    std::optional<std::string> UserId() const;
    /// Stores the Facebook user id.
    void UserId(const std::string& value);
    /// Facebook e-mail ("user-email"), none when absent.
    std::optional<std::string> UserEmail() const;
    /// Stores the Facebook e-mail.
    void UserEmail(const std::string& value);
    /// The Facebook identity from the three stored user fields; none while any is missing.
    std::optional<OrvFacebookUser> facebookUser() const;

    // ---- operations
    /// Resets the ad configuration to its defaults and rebuilds dataModel from the settings.
    void Initialize();
    /// True for car 0 or when "Car" + id holds 3.
    bool isUnlockCar(int id) const;
    /// Adds the car to the record and stores "Car" + id = 3.
    void UnlockCar(int id);
    /// True for stage 0 or when "Level" + id holds 3.
    bool isUnlockStage(int id) const;
    /// Adds the stage to the record and stores "Level" + id = 3.
    void UnlockStage(int id);
    /// The tuning level stored under id ("engine3"), 0 when absent.
    int GetLevelTune(const std::string& id) const;
    /// Records and stores a tuning level under id.
    void SetLevelTune(const std::string& id, int level);
    /// Best distance in metres of the selected car on the selected stage.
    float GetCarMaxDistance() const;
    /// Best distance in metres ("MAX_" + car + "_" + stage), 0 when absent.
    float GetCarMaxDistance(int carId, int stageId) const;
    /// Overwrites the best distance (metres) of the selected car on the selected stage.
    void SetCarMaxDistance(float distance);
    /// Overwrites a best distance in metres; a distance that is not a finite number is refused.
    void SetCarMaxDistance(int carId, int stageId, float distance);
    /// Level targets reached on the selected stage.
    int GetLevelStageReactDistance() const;
    /// Level targets reached on a stage ("LEVEL_STAGE_" + stage), 0 when absent.
    int GetLevelStageReactDistance(int stageId) const;
    /// Records and stores the targets reached on the selected stage.
    void SetLevelStageReactDistance(int level);
    /// Records and stores the targets reached on a stage.
    void SetLevelStageReactDistance(int stageId, int level);
    // ---- purchases: the lower balance and what it bought are stored together or not at all.
    // Each is refused (false, nothing changed) when price is negative or more than the coins;
    // one that cannot be stored (a full disk) is not made either, and the player is told once
    // per run that there is not enough space to save progress.
    /// Pays price for tuning level level under id ("engine3").
    bool BuyLevelTune(const std::string& id, int level, int price);
    /// Pays price for the car id.
    bool BuyCar(int id, int price);
    /// Pays price for the stage id.
    bool BuyStage(int id, int price);
    /// Pays price for nitro charges, which then number amount.
    bool BuyNitro(int amount, int price);
    /// Tells the player (the device dialog, once per run) that progress could not be saved.
    static void TellProgressNotSaved();

    /// Rebuilds dataModel from the stored settings (cars and stages 0 to 10).
    void CloneDataFromPlayerprefs();
    /// Writes a record from the server into the stored settings (adding to what is there) and
    /// adopts it as dataModel; a missing list or map counts as empty. What no game could make
    /// (see PulledRecordBounds.h) is dropped first, with one log line; the rest is stored in
    /// one transaction, or, when that fails, nothing is.
    void SaveLocalFromData(OrvData data);
    /// The game's bounds a pulled record is held to (RecordLimits::Fallback until set).
    void SetRecordLimits(RecordLimits limits) { recordLimits_ = std::move(limits); }
    /// Sends dataModel to the game server for the logged-in account; nothing without one or
    /// while pushes are held.
    void PushDataToServer();

    /// The account the store would push for: Facebook first (logged in and its identity
    /// stored), then Apple; none when neither counts.
    std::optional<SocialAccount> LoggedInAccount() const;
    /// The account and game-server seams pushes go through.
    AccountRegistry& accountRegistry() { return accountRegistry_; }

  private:
    static std::optional<std::string> StoredText(const char* key);
    static bool IsUnlockedValue(const std::string& key);
    bool Purchase(int price, const std::function<void()>& storeItem);
    void StoreReceivedMaps(OrvData& data);
    void BuildDistanceRecord(OrvData& data) const;
    void BuildLevelRecord(OrvData& data) const;
    void BuildTuneRecord(OrvData& data) const;

    static inline engine::KeptSingleton<OrvGameData> instance;
    AccountRegistry accountRegistry_;
    std::optional<RecordLimits> recordLimits_;
};
