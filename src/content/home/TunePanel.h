// The tuning tab of the home screen: the selected car on its lift with its name, and one row
// per tunable attribute (engine, suspension, fuel, speed) plus the nitro row, each with its
// icon, name, level pips and level, and a buy button with the next level's price
// ("BtnUpEngine", "BtnUpSuspension", "BtnUpFuel", "BtnUpSpeed", "BtnUpNitro"). A row is shaded
// while its next level is too dear and shows MAX at the top. The price lists come from the
// catalog, per car and row, so the rows are set for the selected car when the panel opens.
#pragma once

namespace engine {
class GameObject;
}

class OrvTuneSelect;

namespace content {

class PictureQueue;
class SelectionWatch;

/// Builds the tuning panel into panel; the car's name label goes to watch, its icons to
/// pictures. Its car pictures
/// (sprCarCollider) are left for the caller to fill.
OrvTuneSelect* BuildTunePanel(engine::GameObject* panel, SelectionWatch& watch,
                              PictureQueue& pictures);

}  // namespace content
