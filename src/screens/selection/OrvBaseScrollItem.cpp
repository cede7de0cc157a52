/*
 * Eases a carousel entry's scale towards a target and reads its price out of the label's text.
 * SetFocus only moves the target; LateUpdate closes the gap frame by frame and writes the scale to
 * the layout rectangle. SetScaleWithoutAnim sets both ends at once, which leaves LateUpdate
 * nothing to do.
 */
#include "screens/selection/OrvBaseScrollItem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/log.h"

namespace {

constexpr float kFocusScale = 1.2f;

float Towards(float now, float target, float maxStep) {
    // Clamping lands exactly on the target, so LateUpdate's equality test can end the easing.
    if (now < target) return std::min(target, now + maxStep);
    return std::max(target, now - maxStep);
}

// A price is a plain decimal count of coins: digits only, no sign, no separators.
std::optional<int> ParseCoins(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" leaves end short of the
    // text, and a number too large for int sets ec. It does accept a minus, hence the sign test.
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> OrvBaseScrollItem::Price() const {
    const std::string text = lblPrice ? lblPrice->text : "";
    std::optional<int> price = ParseCoins(text);
    if (!price && !priceReported_) {
        priceReported_ = true;
        platform::Log::Debug("OrvBaseScrollItem: the price of " + gameObject()->name + " is '" +
                             text + "', not a whole number of coins; it is not for sale");
    }
    return price;
}

engine::RectTransform* OrvBaseScrollItem::Rect() {
    if (!rect) rect = engine::RectTransform::Of(gameObject());
    return rect.get();
}

void OrvBaseScrollItem::SetScaleWithoutAnim(engine::Vec3 scale) {
    currentScale = scale;
    scaleTarget = scale;
    Rect()->transform().localScale = scale;
}

void OrvBaseScrollItem::SetFocus(bool focus) {
    isFocus = focus;
    const float s = focus ? kFocusScale : 1.0f;
    scaleTarget = {s, s, 1};
}

void OrvBaseScrollItem::OnEnable() {
    CheckUnlock();
}

void OrvBaseScrollItem::LateUpdate() {
    if (currentScale == scaleTarget) return;
    // Growing from 1 to 1.2 at 5 per second takes 0.04 seconds.
    const float step = kScaleSpeed * engine().time().deltaTime;
    currentScale = {Towards(currentScale.x, scaleTarget.x, step),
                    Towards(currentScale.y, scaleTarget.y, step),
                    Towards(currentScale.z, scaleTarget.z, step)};
    Rect()->transform().localScale = currentScale;
}
