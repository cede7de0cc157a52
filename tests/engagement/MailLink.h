// Reads back the addresses the game opened (the headless "Device: open " log lines) and the
// fields of a mailto link, undoing the escaping.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace engagementtest {

struct MailLink {
    std::string raw;      ///< the whole link
    std::string to;       ///< recipient, as written
    std::string subject;  ///< unescaped
    std::string body;     ///< unescaped
};

inline std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// Every address opened, oldest first.
inline std::vector<std::string> Opened(const std::vector<std::string>& lines) {
    const std::string prefix = "Device: open ";
    std::vector<std::string> found;
    for (const auto& line : lines) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos) found.push_back(line.substr(at + prefix.size()));
    }
    return found;
}

/// The fields of a mailto link; none for anything else.
inline std::optional<MailLink> ParseMail(const std::string& link) {
    const std::string scheme = "mailto:";
    const size_t subject = link.find("?subject=");
    const size_t body = link.find("&body=");
    if (link.rfind(scheme, 0) != 0 || subject == std::string::npos || body == std::string::npos)
        return std::nullopt;
    MailLink mail;
    mail.raw = link;
    mail.to = link.substr(scheme.size(), subject - scheme.size());
    mail.subject = Unescape(link.substr(subject + 9, body - subject - 9));
    mail.body = Unescape(link.substr(body + 6));
    return mail;
}

/// The last mail opened; none when no mail was.
inline std::optional<MailLink> LastMail(const std::vector<std::string>& lines) {
    const auto opened = Opened(lines);
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        if (auto mail = ParseMail(*it)) return mail;
    return std::nullopt;
}

}  // namespace engagementtest
