// The window's place between runs: the stored setting "windowPlacement" holds where the window
// last sat out of fullscreen and whether it was fullscreen ("120 80 1280 720 windowed"). It is
// a setting of its own: the command line's --size and --fullscreen are for one run and never
// change it, and a run given either leaves it alone. A stored place that is malformed, too
// small or off every display is reported once and the window opens centred at its default size.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Window.h"

namespace platform {
class Settings;
}

namespace app {

struct WindowPlacement {
    /// The stored setting's key.
    static constexpr const char* kKey = "windowPlacement";
    /// The smallest window kept, screen points.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 180;

    engine::WindowGeometry geometry;  ///< out of fullscreen, screen points
    bool fullscreen = false;          ///< the window covered the desktop

    /// The stored text ("X Y WIDTH HEIGHT windowed|fullscreen").
    std::string Format() const;
    /// The placement a stored text describes, or none when it is malformed or too small.
    static std::optional<WindowPlacement> Parse(const std::string& text);

    /// The stored placement, if a usable one is stored (a bad one is reported, never removed).
    static std::optional<WindowPlacement> Read(const platform::Settings& settings);
    /// Stores the placement (only when it changed, so a drag costs few writes).
    void Write(platform::Settings& settings) const;
};

}  // namespace app
