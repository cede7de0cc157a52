// The car carousel on the home screen's first tab. An unlocked car that comes to rest in the
// centre, or is tapped, becomes the selected car; tapping a locked car opens the purchase
// popup. Every change of the selection is announced on onCarSelect.
#pragma once

#include "engine/core/Event.h"
#include "screens/selection/OrvBaseScrollSnap.h"

class OrvCarSelection : public OrvBaseScrollSnap {
  public:
    /// Raised with the selected car id whenever the car selection changes.
    static inline engine::Event<int> onCarSelect;

    /// Focuses the entry of the selected car.
    void SelectDefualtItem() override;
    /// Selects the focused car when it is unlocked; a locked car changes nothing.
    void SelectFocus() override;
    /// A tap on an entry: centres it, then selects it or offers it for sale.
    void OnSelectItem(OrvBaseScrollItem* item) override;
    /// Announces the selected car on onCarSelect.
    static void OnSelectCar();

    void OnEnable() override;
};
