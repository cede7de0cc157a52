// The driving tips of a first race, laid over the race display: a bubble over each pedal with
// the pedal's name, its keys and what it does, and a panel with the title, the pedals in the
// air and the nitro's keys (screens/settings/DrivingHint decides when they show).
#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// Adds the tips, hidden, to the race display's room.
void BuildDrivingHint(engine::GameObject* room);

}  // namespace content
