/*
 * Both requests share one helper that sets the caller's flag before logging; separate flags keep a
 * banner note from silencing the interstitial one.
 */
#include "ads/OrvAdPlaceholder.h"

#include <string>

#include "platform/log.h"

namespace {
void NoteOnce(bool& noted, const char* request) {
    if (noted) return;
    noted = true;
    platform::Log::Debug(std::string("Ads: no ad service yet; ") + request + " request ignored");
}
}  // namespace

void OrvAdPlaceholder::ShowBannter(bool, BannerPosition) {
    NoteOnce(bannerNoted_, "banner");
}

void OrvAdPlaceholder::ShowInterstitialOrVideoAtGameOver() {
    NoteOnce(interstitialNoted_, "interstitial");
}
