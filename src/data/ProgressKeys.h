// The stored-setting keys of the player's progress, built by plain concatenation of a text
// prefix and decimal numbers, and the checks that tell whether a text has one of the shapes
// that belong in the synchronisable record.
#pragma once

#include <string>
#include <string_view>

class ProgressKeys {
  public:
    static constexpr const char* COIN = "ORV_COIN";                        ///< int, coin balance
    static constexpr const char* GAME_PLAY_COUNTER = "GAME_PLAY_COUNTER";  ///< int, games started
    static constexpr const char* NITRO = "Nitro";                          ///< int, nitro charges
    static constexpr const char* SELECTED_CAR = "SelectedCar";             ///< int, selected car
    static constexpr const char* SELECTED_LEVEL = "SelectedLevel";         ///< int, selected stage
    static constexpr const char* USER_NAME = "user-name";                  ///< text, Facebook name
    static constexpr const char* USER_ID = "user-id";                      ///< text, Facebook id
    static constexpr const char* USER_EMAIL = "user-email";  ///< text, Facebook e-mail

    /// The value of "Car" + id and "Level" + id that marks a car or stage as unlocked.
    static constexpr int UNLOCKED = 3;

    /// "Car" + id: 3 when the car is unlocked.
    static std::string Car(int carId);
    /// "Level" + id: 3 when the stage is unlocked.
    static std::string Level(int stageId);
    /// "MAX_" + car + "_" + stage: best distance in metres.
    static std::string MaxDistance(int carId, int stageId);
    /// "LEVEL_STAGE_" + stage: level targets reached.
    static std::string LevelStage(int stageId);

    /// True for "MAX_<car>_<stage>" with plain decimal numbers.
    static bool IsMaxDistance(std::string_view key);
    /// True for "LEVEL_STAGE_<stage>" with a plain decimal number.
    static bool IsLevelStage(std::string_view key);
    /// True for a tuning attribute's name followed by a plain decimal car number.
    static bool IsTuneCar(std::string_view key);

  private:
    static bool IsPlainNumber(std::string_view text);
    static bool StartsWith(std::string_view text, std::string_view prefix, std::string_view& rest);
};
