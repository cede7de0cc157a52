// The font files a language needs that the first download leaves out. In the browser the CJK
// font (Japanese and Korean, and the kanji the game's texts use) is a file of its own beside
// the page, fetched the first time a CJK language is wanted, with the page's loading bar
// showing it come in; the page's service worker keeps it, so later starts have it offline too.
// It lands in the asset folder's fonts/, where the font library looks first. On the desktop the
// installed fonts are all there is and nothing is fetched.
#pragma once

#include <string>

namespace platform {

/// Where a fetched font stands.
enum class FontFetch {
    Ready,    ///< at hand (or nothing to fetch on this platform)
    Loading,  ///< on its way
    Failed,   ///< could not be fetched (offline before it was ever kept); asking again retries
};

class FontFiles {
  public:
    /// Starts bringing in the CJK font when it is not at hand yet; how it stands.
    static FontFetch FetchCjkFont();
    /// True for a language code ("JA", "ko") whose texts are set in the CJK font.
    static bool IsCjkLanguage(const std::string& code);
};

}  // namespace platform
