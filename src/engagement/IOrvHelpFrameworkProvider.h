// How a composed mail leaves the game: a mail framework builds the message and hands it to
// whatever sends mail on the device. The game always uses the mailto framework
// (OrvAndroidMailFramework).
#pragma once

#include <string>

#include "engagement/EngagementSettings.h"
#include "engagement/OrvHelpInfo.h"

/// A mail that recommends the game: recipient, subject and text, without the device block.
struct OrvShareMailInfo {
    std::string _mailAddress = engagement_settings::SUPPORT_MAIL;
    std::string _subject;
    std::string _content;
};

class IOrvHelpFrameworkProvider {
  public:
    virtual ~IOrvHelpFrameworkProvider() = default;
    /// Sends the support mail mailInfo (its text followed by the device block).
    virtual void SendMail(const OrvHelpInfo& mailInfo) = 0;
    /// Sends the share mail mailInfo as it stands.
    virtual void ShareMail(const OrvShareMailInfo& mailInfo) = 0;
};
