// The stage carousel on the home screen's second tab. An unlocked stage that comes to rest in
// the centre, or is tapped, becomes the selected stage; tapping a locked stage opens the
// purchase popup.
#pragma once

#include "screens/selection/OrvBaseScrollSnap.h"

class OrvStageSelection : public OrvBaseScrollSnap {
  public:
    /// Focuses the entry of the selected stage.
    void SelectDefualtItem() override;
    /// Selects the focused stage when it is unlocked; a locked stage changes nothing.
    void SelectFocus() override;
    /// A tap on an entry: centres it, then selects it or offers it for sale.
    void OnSelectItem(OrvBaseScrollItem* item) override;

    void OnEnable() override;
};
