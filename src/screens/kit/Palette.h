// The game's palette: the colours every screen is drawn in.
#pragma once

#include "engine/core/Math.h"

namespace kit::palette {

inline constexpr engine::Color kPanel = engine::Color::Rgb(32, 44, 74, 235);
inline constexpr engine::Color kPanelEdge = engine::Color::Rgb(255, 200, 60);
inline constexpr engine::Color kGreen = engine::Color::Rgb(76, 187, 72);
inline constexpr engine::Color kRed = engine::Color::Rgb(222, 72, 58);
inline constexpr engine::Color kBlue = engine::Color::Rgb(52, 128, 230);
inline constexpr engine::Color kGold = engine::Color::Rgb(255, 196, 40);
inline constexpr engine::Color kText = engine::Color::Rgb(255, 255, 255);
inline constexpr engine::Color kShadow = engine::Color::Rgb(0, 0, 0, 140);
inline constexpr engine::Color kBackdrop = engine::Color::Rgb(0, 0, 0, 150);
/// The dark rows, tracks and cells laid on a panel.
inline constexpr engine::Color kRowBack = engine::Color::Rgb(14, 20, 38, 230);
/// Captions on a panel.
inline constexpr engine::Color kCaption = engine::Color::Rgb(200, 214, 240);

}  // namespace kit::palette
