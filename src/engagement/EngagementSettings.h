// The build's fixed addresses and texts for rating and support: the store page, the studio's
// social page, the support address and the build's version texts. A build can set other
// addresses with the definitions HD_RATE_URL, HD_SOCIAL_PAGE_URL and HD_SUPPORT_MAIL.
#pragma once

namespace engagement_settings {

#ifdef HD_RATE_URL
inline constexpr const char* RATE_URL = HD_RATE_URL;
#else
/// The game's page in the Google Play store.
inline constexpr const char* RATE_URL =
    "https://play.google.com/store/apps/details?id=com.tarvel.hilldash";
#endif

#ifdef HD_SOCIAL_PAGE_URL
inline constexpr const char* SOCIAL_PAGE_URL = HD_SOCIAL_PAGE_URL;
#else
/// The studio's social page.
inline constexpr const char* SOCIAL_PAGE_URL = "https://www.facebook.com/tarvel.games";
#endif

#ifdef HD_SUPPORT_MAIL
inline constexpr const char* SUPPORT_MAIL = HD_SUPPORT_MAIL;
#else
/// Where support mails go.
inline constexpr const char* SUPPORT_MAIL = "support@tarvel.games";
#endif

/// The version players see in support mails.
inline constexpr const char* BUILD_VERSION = HD_VERSION;
/// The build number of this release.
inline constexpr const char* BUILD_NUMBER = "14";

}  // namespace engagement_settings
