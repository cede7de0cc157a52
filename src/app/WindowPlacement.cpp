/*
 * Converts the window's rectangle and mode to one line of text and back, and moves that text in
 * and out of the settings. Format and Parse must agree on field order and mode words, since Read
 * accepts only what Parse does. Size limits are checked on reading alone.
 */
#include "app/WindowPlacement.h"

#include <sstream>

#include "platform/log.h"
#include "platform/settings.h"

namespace app {

std::string WindowPlacement::Format() const {
    std::ostringstream text;
    text << geometry.x << ' ' << geometry.y << ' ' << geometry.width << ' ' << geometry.height
         << (fullscreen ? " fullscreen" : " windowed");
    return text.str();
}

std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement p;
    std::string mode, extra;
    // The last read has to fail: a leftover word, as in "120 80 1280 720 windowed x", rejects the
    // whole text.
    if (!(in >> p.geometry.x >> p.geometry.y >> p.geometry.width >> p.geometry.height >> mode) ||
        (in >> extra))
        return std::nullopt;
    if (mode != "windowed" && mode != "fullscreen") return std::nullopt;
    // Limits are inclusive, so 320 by 180 passes. The position is not checked here.
    if (p.geometry.width < kMinWidth || p.geometry.height < kMinHeight ||
        p.geometry.width > 16384 || p.geometry.height > 16384)
        return std::nullopt;
    p.fullscreen = mode == "fullscreen";
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Read(const platform::Settings& settings) {
    // A missing key returns before the log line, so a first run stays silent.
    if (!settings.HasKey(kKey)) return std::nullopt;
    const std::string text = settings.GetString(kKey);
    auto placement = Parse(text);
    if (!placement)
        platform::Log::Debug("Window: the stored place '" + text +
                             "' is no window place; the window opens centred");
    return placement;
}

void WindowPlacement::Write(platform::Settings& settings) const {
    const std::string text = Format();
    if (settings.GetString(kKey) != text) settings.SetString(kKey, text);
}

}  // namespace app
