// The desktop's game controllers are SDL's alone (see gamepads.h).
#include "platform/gamepads.h"

namespace platform {

bool IsStandardGamepad(int) {
    return false;
}

}  // namespace platform
