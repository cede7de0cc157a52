/*
 * Tries the device first and falls back to a localized message, so on a false answer the caller
 * has no message of its own to show.
 */
#include "screens/dialogs/OpenOrShowAddress.h"

#include "platform/device.h"
#include "screens/localization/LocalizationManager.h"

bool OpenOrShowAddress(const std::string& address, const std::string& messageTag,
                       const std::string& shown) {
    if (platform::Device::OpenURL(address)) return true;
    LocalizationManager* texts = LocalizationManager::Instance();
    platform::Device::ShowDialog(texts->GetLocalizedTextForTag(messageTag) + "\n" + shown,
                                 texts->GetLocalizedTextForTag("txt-ok"));
    return false;
}
