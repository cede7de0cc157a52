// A stage's entry in the stage carousel: the lock cover shows while the stage is locked.
#pragma once

#include "screens/selection/OrvBaseScrollItem.h"

class OrvStageItem : public OrvBaseScrollItem {
  public:
    /// Shows the lock cover exactly when stage id is locked.
    void CheckUnlock() override;
};
