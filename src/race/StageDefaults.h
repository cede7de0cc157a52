// What a stage is when nothing sets it: the first stage's length and finishing award. The race
// manager starts with these, the stage loader keeps them until its scene sets its own, and the
// stage catalog falls back to them for a stage entry that names neither. Beside them, the tank
// every run starts with and what one fuel tick burns of it.
#pragma once

/// Stage length, metres.
inline constexpr float kDefaultLevelLength = 3700;
/// Coins paid for finishing a stage.
inline constexpr int kDefaultWinnerAwardedCoins = 30000;

/// A full tank, fuel gauge units.
inline constexpr float kFullTank = 100;
/// Fuel burnt by one fuel tick, gauge units.
inline constexpr float kFuelPerTick = 0.3f;
