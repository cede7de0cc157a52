// Asks the player for a rating now and then: placed in the home scene, it counts the scene's
// loads across app starts and opens the rating screen on every fifth, until the player has
// gone to the store page from the rating screen once. The settings screen's rate button opens
// the screen through ShowRate, without the count.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class RateSystem : public engine::Component {
  public:
    /// Loads counted since the rating screen last opened by the count ("ORV_RATE_LOG_COUNT").
    static int un_rate_time_count();
    /// Stores the count.
    static void un_rate_time_count(int value);
    /// True once the player opened the store page from the rating screen ("ORV_RATE_READY" 1).
    static bool is_rate_ready();
    /// Stores the store-opened mark (1 or 0).
    static void is_rate_ready(bool value);

    /// Counts one load; on the fifth, resets the count and opens the rating screen. Never
    /// once the store page was opened.
    void LogRate();
    /// Opens the rating screen on top of the screen stack, leaving the count alone; the
    /// screen's object, or null when the screen cannot be built.
    static engine::GameObject* ShowRate();

    void Start() override;
};
