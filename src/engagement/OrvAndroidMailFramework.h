// The mailto framework: a mail becomes the link "mailto:" + recipient + "?subject=" + subject +
// "&body=" + text, with subject and text escaped, and the device's mail app opens it with the
// fields filled (the player sends it from there). It serves every platform the game runs on.
#pragma once

#include <string>

#include "engagement/IOrvHelpFrameworkProvider.h"

class OrvAndroidMailFramework : public IOrvHelpFrameworkProvider {
  public:
    /// Opens the support mail's link (its text with the device block).
    void SendMail(const OrvHelpInfo& mailInfo) override;
    /// Opens the share mail's link (its text alone).
    void ShareMail(const OrvShareMailInfo& mailInfo) override;

    /// The link for a mail to mailTo (not escaped) with subject and body (escaped).
    static std::string MailLink(const std::string& mailTo, const std::string& subject,
                                const std::string& body);
    /// Percent-encodes text as UTF-8 (letters, digits and "-._~" stay; a blank becomes "+"),
    /// then writes every "+" as "%20", so blanks arrive as blanks in the mail app.
    static std::string MyEscapeURL(const std::string& text);
};
