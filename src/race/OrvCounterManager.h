// The race's banner board on the heads-up display: the level-target and level-complete
// banners with the level bonus that counts up and is paid through the race manager, the
// new-record banner and the blinking low-fuel warning. Every banner is an object carrying a
// clip player; showing a banner activates that object, hiding it deactivates it. All waits are
// game time, so the banners freeze with the race clock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Text.h"

class OrvCounterManager : public engine::Component {
  public:
    /// The new-record banner.
    engine::Weak<engine::ClipPlayer> animNewRecord;
    /// The level-target and level-complete banner and its label.
    engine::Weak<engine::ClipPlayer> animLevelTarget;
    engine::Weak<engine::Text> lblLevelTarget;
    /// The level-bonus counter and its label.
    engine::Weak<engine::ClipPlayer> animBonus;
    engine::Weak<engine::Text> lblLevelBonus;
    /// The low-fuel warning.
    engine::Weak<engine::ClipPlayer> animFuelLow;

    /// Shows the new-record banner for a second.
    void ShowNewRecord();
    /// Announces the next level target for three seconds.
    void ShowLevelTarget(int level, int distance);
    /// Shows the level-complete banner, then counts up and pays the level bonus, then announces
    /// the next target when nextLevelDis > 0.
    void ShowLevelComplete(int level, int bonus, int nextLevelDis);
    /// Starts the blinking warning unless it blinks already.
    void ShowFuelLow();
    /// Fades the warning out if it blinks.
    void HideFuelLow();
    /// Stops and hides the warning at once (end of the run).
    void ForceHideFuelLow();

    /// The banner text for a tag ("txt-level"), until the language tables arrive.
    static std::string Localized(const std::string& tag);

  private:
    engine::Routine PlayBanner(engine::Weak<engine::ClipPlayer> banner, std::string clipIn,
                               float hold, std::string clipOut);
    engine::Routine LevelBonus(int level, int bonus, int nextLevelDis);
    engine::Routine FuelLowOut();
    void StartBanner(engine::RoutineHandle& handle, engine::Weak<engine::ClipPlayer> banner,
                     std::string clipIn, float hold, std::string clipOut = "");
    void SetBonusText(int shown);

    engine::RoutineHandle corTarget;
    engine::RoutineHandle corNewRecord;
    engine::RoutineHandle corFuelLow;
};
