// A car's entry in the car carousel: the lock cover shows while the car is locked.
#pragma once

#include "screens/selection/OrvBaseScrollItem.h"

class OrvCarItem : public OrvBaseScrollItem {
  public:
    /// Shows the lock cover exactly when car id is locked.
    void CheckUnlock() override;
};
