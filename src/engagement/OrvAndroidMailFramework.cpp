#include "engagement/OrvAndroidMailFramework.h"

#include <cctype>

#include "engagement/EngagementSettings.h"
#include "screens/dialogs/OpenOrShowAddress.h"

namespace {

// The platform's URL escaping: UTF-8 bytes, unreserved characters kept, a blank as "+".
std::string EscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // A plain char may be negative for bytes above 0x7F, which std::isalnum does not allow and
        // which would index kHex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first, then the low four: a line break (0x0A) becomes "%0A".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string OrvAndroidMailFramework::MyEscapeURL(const std::string& text) {
    std::string escaped = EscapeURL(text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        // A plus sign in the player's text is already "%2B" by now, so each "+" left stands for a
        // blank: "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string OrvAndroidMailFramework::MailLink(const std::string& mailTo, const std::string& subject,
                                              const std::string& body) {
    return "mailto:" + mailTo + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void OrvAndroidMailFramework::SendMail(const OrvHelpInfo& mailInfo) {
    // Without a mail app the player can still write to us: the address is shown. A mail to no
    // one (a share) has the game's page to pass on instead.
    const std::string link =
        MailLink(mailInfo._mailAddress, mailInfo._subject, mailInfo.GetMailContent());
    if (mailInfo._mailAddress.empty()) {
        OpenOrShowAddress(link, "txt-no-mail-app-share", engagement_settings::RATE_URL);
    } else {
        OpenOrShowAddress(link, "txt-no-mail-app", mailInfo._mailAddress);
    }
}

void OrvAndroidMailFramework::ShareMail(const OrvShareMailInfo& mailInfo) {
    // Without a mail app the game's page is what there is to pass on.
    OpenOrShowAddress(MailLink(mailInfo._mailAddress, mailInfo._subject, mailInfo._content),
                      "txt-no-mail-app-share", engagement_settings::RATE_URL);
}
