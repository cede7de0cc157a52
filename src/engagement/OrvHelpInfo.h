// The support mail: where it goes, its subject, the player's text and the block of build and
// device facts support needs to answer. One lives in the help manager for the whole run and
// every send edits it in place.
#pragma once

#include <string>

class OrvHelpInfo {
  public:
    /// The build's version ("1.0.3").
    std::string _buildVersion;
    /// The build's number ("14").
    std::string _buildNumber;
    /// The operating system's name ("Linux"; "Android" on a phone).
    std::string _osName;
    /// The operating system with its version.
    std::string _osVersion;
    /// The device's model name.
    std::string _model;
    /// The recipient (at first the support address).
    std::string _mailAddress;
    /// The subject (at first empty).
    std::string _subject;
    /// The player's text, newest first (at first empty).
    std::string _content;

    /// A mail to the support address, with this build and this device.
    OrvHelpInfo();

    /// The body: the content, then the build and device block, then three line breaks.
    std::string GetMailContent() const;
};
