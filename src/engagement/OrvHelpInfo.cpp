/*
 * Fills a support mail with the build and device facts once, at construction, and joins them with
 * the player's text on request. GetMailContent leaves _content unchanged, so a mail sent
 * repeatedly still carries the device block once.
 */
#include "engagement/OrvHelpInfo.h"

#include "engagement/EngagementSettings.h"
#include "platform/device.h"

OrvHelpInfo::OrvHelpInfo()
    : _buildVersion(engagement_settings::BUILD_VERSION),
      _buildNumber(engagement_settings::BUILD_NUMBER),
      _osName(platform::Device::OperatingSystemName()),
      _osVersion(platform::Device::OperatingSystem()),
      _model(platform::Device::DeviceModel()),
      _mailAddress(engagement_settings::SUPPORT_MAIL) {}

std::string OrvHelpInfo::GetMailContent() const {
    // The blanks before the line breaks are part of the layout support reads.
    return _content + "\n\nBuild Version : " + _buildVersion + " \nBuild Number : " + _buildNumber +
           " \nOS : " + _osName + " \nOS Version : " + _osVersion + " \nModel : " + _model +
           "\n\n\n";
}
