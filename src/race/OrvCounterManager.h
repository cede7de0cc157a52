// The race's banner board on the heads-up display: the air-time and flip banners with their
// bonuses (25 coins for the first air second of a jump, 50 for the second and so on; 500 a
// flip), the level-target and level-complete banners with the level bonus that counts up,
// the new-record banner and the blinking low-fuel warning. Every coin is paid through the race
// manager. Every banner is an object carrying a clip player; showing a banner activates that
// object, hiding it deactivates it. All waits are game time, so the banners freeze with the
// race clock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Text.h"

class OrvCounterManager : public engine::Component {
  public:
    /// The flip banner and its label.
    engine::Weak<engine::ClipPlayer> animFlip;
    engine::Weak<engine::Text> lblFlipCounter;
    /// The air-time banner and its label.
    engine::Weak<engine::ClipPlayer> animAir;
    engine::Weak<engine::Text> lblOnAirCounter;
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
    /// The landing notice and its label.
    engine::Weak<engine::ClipPlayer> animLanding;
    engine::Weak<engine::Text> lblLanding;

    /// Pays the count-th air second of this jump (25 x count coins) and shows it for 1.5 s;
    /// a banner still up from the previous second only changes its text.
    void ShowAirCounter(int count);
    /// Pays a completed flip (500 coins) and shows text for 1.5 s, always animating in, with
    /// the flip sound; the debug log says "Stunts: Back Flip".
    void ShowFlipCounter(const std::string& text);
    /// Marks a clean landing after airSeconds of flight: a thump and the landing notice for
    /// 1.2 s. Pays nothing. The debug log says "Stunts: a landing after 1.2 s in the air".
    void ShowLanding(float airSeconds);
    /// Shows the new-record banner for a second.
    void ShowNewRecord();
    /// Announces the next level target for three seconds.
    void ShowLevelTarget(int level, int distance);
    /// Shows the level-complete banner, then counts up and pays the level bonus, then announces
    /// the next target when nextLevelDis > 0.
    void ShowLevelComplete(int level, int bonus, int nextLevelDis);
    /// Pays at once every level bonus still counting up (the run ended under it); its count-up
    /// then pays nothing.
    void PayUnpaidBonuses();
    /// Starts the blinking warning unless it blinks already.
    void ShowFuelLow();
    /// Fades the warning out if it blinks.
    void HideFuelLow();
    /// Stops and hides the warning at once (end of the run).
    void ForceHideFuelLow();

    /// The text of a tag ("txt-level") in the player's language.
    static std::string Localized(const std::string& tag);

    /// The running hide routines of the flip and air banners.
    engine::RoutineHandle corFlip;
    engine::RoutineHandle corAir;

  private:
    engine::Routine HideBanner(engine::Weak<engine::ClipPlayer> banner, float showTime,
                               bool keepIfVisible);
    engine::Routine PlayBanner(engine::Weak<engine::ClipPlayer> banner, std::string clipIn,
                               float hold, std::string clipOut);
    engine::Routine LevelBonus(int level, int bonus, int nextLevelDis);
    engine::Routine FuelLowOut();
    void StartBanner(engine::RoutineHandle& handle, engine::Weak<engine::ClipPlayer> banner,
                     std::string clipIn, float hold, std::string clipOut = "");
    void SetBonusText(int shown);
    void PayBonus(int bonus);

    engine::RoutineHandle corTarget;
    engine::RoutineHandle corNewRecord;
    engine::RoutineHandle corFuelLow;
    int unpaidBonus_ = 0;  // level bonuses shown complete and not yet paid
    engine::RoutineHandle corLanding;
};
