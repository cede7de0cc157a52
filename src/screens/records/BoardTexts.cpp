/*
 * Turns board values into the strings the records screens show, and writes names into labels with
 * the glyphs at hand. Ranks and distances are formatted the same in every language, while ages
 * take their wording from LocalizationManager at the time of the call.
 */
#include "screens/records/BoardTexts.h"

#include <algorithm>
#include <cmath>

#include "base/OrvGameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "platform/utf8.h"
#include "screens/localization/LocalizationManager.h"

namespace board_texts {

namespace {

std::string Localized(const std::string& tag) {
    return LocalizationManager::Instance()->GetLocalizedTextForTag(tag);
}

std::string WithNumber(const std::string& tag, long long n) {
    std::string text = Localized(tag);
    const size_t at = text.find("[n]");
    const std::string number = std::to_string(n);
    // A text without "[n]", the empty one of an unknown tag included, gets the number in front, so
    // the number still shows.
    return at == std::string::npos ? number + " " + text : text.replace(at, 3, number);
}

}  // namespace

RecordBoards* Boards() {
    OrvGameSystem* system = OrvGameSystem::InstanceIfAny();
    return system ? system->recordBoards : nullptr;
}

std::string RankText(int rank) {
    return "#" + std::to_string(rank);
}

std::string DistanceText(float metres) {
    return std::to_string(static_cast<long long>(std::floor(std::max(metres, 0.0f)))) + " m";
}

std::string AgeText(long long fetchedAt, long long now) {
    // Both times are in seconds; a fetch time later than now counts as age 0.
    const long long minutes = std::max(0LL, now - fetchedAt) / 60;
    // Below a minute still reads as 1, so 30 seconds give 1 minute.
    if (minutes < 60) return WithNumber("txt-age-minutes", std::max(1LL, minutes));
    // Hours run up to 47: 2879 minutes give 47 hours, 2880 give 2 days.
    if (minutes < 48 * 60) return WithNumber("txt-age-hours", minutes / 60);
    return WithNumber("txt-age-days", minutes / (24 * 60));
}

void SetName(engine::Text* label, const std::string& name) {
    if (!label) return;
    engine::Canvas* canvas = label->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas || !canvas->fonts().hasFont()) {
        label->text = name;
        return;
    }
    const std::u32string missing = canvas->fonts().MissingGlyphs(name);
    if (missing.empty()) {
        label->text = name;
        return;
    }
    // "?" where a glyph is missing: missing lists them in the order they come.
    std::string shown;
    size_t next = 0;
    for (char32_t cp : platform::CodePoints(name)) {
        // next moves on only at a match, so one pass pairs both sequences: for "aXb" with X
        // missing, a is copied, X becomes "?" and b is copied.
        if (next < missing.size() && missing[next] == cp) {
            shown += '?';
            ++next;
        } else {
            platform::AppendUtf8(shown, cp);
        }
    }
    label->text = shown;
}

}  // namespace board_texts
