// What every platform's fonts share (see font_files.h).
#include "platform/font_files.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool FontFiles::IsCjkLanguage(const std::string& code) {
    std::string lower = code.substr(0, 2);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "ja" || lower == "ko" || lower == "zh";
}

}  // namespace platform
