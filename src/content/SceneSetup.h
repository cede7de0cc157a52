// What every scene that shows screens carries: the canvas the stack places screens under (in
// a room that gives up the ad banner's strip while a banner is shown), the screen stack, the
// language texts with the languages offered, the input gate with the scene's event system,
// the audio manager with its source and clips, and the background music. The home scene and
// every stage scene start with it.
#pragma once

#include <vector>

#include "screens/localization/LocalizationManager.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace content {

/// Builds the screen set-up into the current scene and returns the object the stack opens its
/// screens under (a room of the canvas "Canvas").
engine::GameObject* BuildScreenSetup(engine::Engine& engine);

/// The languages the language screen offers, in its order: English, French, German, Italian,
/// Japanese, Korean, Portuguese, Russian, Spanish, Swedish, Turkish.
std::vector<Langauge> OfferedLanguages();

}  // namespace content
