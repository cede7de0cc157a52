// A tap-to-dismiss alert inside a screen (the win screen's "YOU WIN!"). It plays "WinAlert_In"
// when it opens and takes a tap only once that clip is over; a tap bounces the button, plays
// "WinAlert_Out" and hides the alert at the end of it. The clips play on real time, so the
// alert works over a stopped race.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ClipPlayer.h"
#include "engine/ui/Button.h"

class OrvWinUI : public engine::Component {
  public:
    /// Plays "WinAlert_In" and "WinAlert_Out".
    engine::Weak<engine::ClipPlayer> animation;
    /// The tap that dismisses the alert.
    engine::Weak<engine::Button> btTap;

    /// The tap (no input gate): the button goes dead, clicks, bounces, then "WinAlert_Out".
    void DoTap(engine::GameObject* button);
    /// End of "WinAlert_In": the tap button takes taps.
    void OnInComplete();
    /// End of "WinAlert_Out": the alert is hidden.
    void OnOutComplete();

    void OnEnable() override;

  private:
    void SetTappable(bool tappable);
    void OnClipEnd(const std::string& clip);
};
