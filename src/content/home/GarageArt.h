// The look of the garage the home screens sit in, painted in code: the corrugated back wall
// with its lamps, the concrete floor with the hazard stripe, the turntable the selected car
// stands on under its spot light, the icons of the tuning rows and of the top bar's buttons,
// the padlock and the waiting spinner. Shared through the renderer's texture cache; without a
// renderer (tests) the sprites are empty and nothing is painted.
#pragma once

#include "engine/ui/UiSprite.h"

namespace engine {
class Engine;
}

namespace content::garage {

/// The back wall's colour, dark at the top, drawn over the whole screen.
engine::UiSprite Wall(engine::Engine& engine);
/// The wall's corrugated ribs, darker towards the sides: one row to stretch over the wall.
engine::UiSprite WallRibs(engine::Engine& engine);
/// A warm lamp glow, square, white at the centre fading out.
engine::UiSprite LampGlow(engine::Engine& engine);
/// The concrete floor, 8 wide by 1 high, with its lines running towards the back.
engine::UiSprite Floor(engine::Engine& engine);
/// The yellow and black stripe along the foot of the wall, 80 wide by 1 high.
engine::UiSprite HazardStripe(engine::Engine& engine);
/// The turntable, 4 wide by 1 high, seen slightly from above.
engine::UiSprite Turntable(engine::Engine& engine);
/// The spot light falling on the turntable, 3 wide by 4 high, bright at the top.
engine::UiSprite SpotLight(engine::Engine& engine);

/// The engine row's icon, square.
engine::UiSprite EngineIcon(engine::Engine& engine);
/// The suspension row's icon (a coil spring over a damper), square.
engine::UiSprite SuspensionIcon(engine::Engine& engine);
/// The top-speed row's icon (a speedometer), square.
engine::UiSprite SpeedIcon(engine::Engine& engine);
/// The nitro row's icon (a blue bottle), square.
engine::UiSprite NitroIcon(engine::Engine& engine);
/// A gold padlock, square.
engine::UiSprite Padlock(engine::Engine& engine);
/// A white gear (the settings button), square.
engine::UiSprite Gear(engine::Engine& engine);
/// A white lower-case f (the Facebook button), square.
engine::UiSprite FacebookMark(engine::Engine& engine);
/// A white apple (the Apple button), square.
engine::UiSprite AppleMark(engine::Engine& engine);
/// A white tick, square.
engine::UiSprite Tick(engine::Engine& engine);
/// A ring with a gap, white, square: turned, it reads as "working".
engine::UiSprite SpinnerRing(engine::Engine& engine);

}  // namespace content::garage
