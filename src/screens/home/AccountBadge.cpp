/*
 * Fills the badge from the account that is logged in. Refresh picks the account and trims its
 * name, ShowAccount sets the texts and the colour, and Refresh then shows either the picture or
 * the initial, never both.
 */
#include "screens/home/AccountBadge.h"

#include "base/OrvGameSystem.h"
#include "data/OrvGameData.h"
#include "screens/localization/LocalizationManager.h"
#include "screens/stack/OrvGameExtension.h"

void AccountBadge::Refresh() {
    OrvGameSystem* system = OrvGameSystem::Instance();
    FacebookAccount* facebook = system->facebookService;
    AppleAccount* apple = system->appleSigninService;
    if (facebook->IsUserLogin()) {
        OrvGameData* data = OrvGameData::Instance();
        ShowAccount(ShownName(data->UserName().value_or("")), facebookColor);
        if (engine::Image* picture = imgPicture.get()) {
            // Cleared first, so that a sprite found after the load call is not one left from an
            // earlier refresh.
            picture->sprite = {};
            if (const auto id = data->UserId(); id && !id->empty())
                facebook->LoadProfileWithAPI(*id, picture);
            // Judged right after the call, so what counts is a sprite already set by then.
            const bool cached = picture->sprite.valid();
            OrvGameExtension::SetActiveOp(picture->gameObject(), cached);
            if (lblInitial) OrvGameExtension::SetActiveOp(lblInitial->gameObject(), !cached);
        }
    } else if (!apple->UserId().empty()) {
        ShowAccount(ShownName(apple->NickName()), appleColor);
        if (imgPicture) OrvGameExtension::SetActiveOp(imgPicture->gameObject(), false);
        if (lblInitial) OrvGameExtension::SetActiveOp(lblInitial->gameObject(), true);
    } else {
        OrvGameExtension::SetActiveOp(badge.get(), false);
    }
}

void AccountBadge::ShowAccount(const std::string& name, engine::Color back) {
    OrvGameExtension::SetActiveOp(badge.get(), true);
    // An account that gave no name still says that the player is signed in.
    const std::string shown =
        name.empty() ? LocalizationManager::Instance()->GetLocalizedTextForTag("txt-signed-in")
                     : name;
    if (lblName) lblName->text = shown;
    // Taken from name, not from shown: the signed-in text would otherwise lend its own first
    // letter.
    if (lblInitial) lblInitial->text = name.empty() ? "?" : Initial(name);
    if (imgBack) imgBack->color = back;
}

std::string AccountBadge::ShownName(const std::string& stored) {
    const size_t first = stored.find_first_not_of(" \t\r\n");
    // Nothing but blanks, or nothing at all; going on would hand npos to substr, which throws.
    if (first == std::string::npos) return "";
    const size_t last = stored.find_last_not_of(" \t\r\n");
    // For " Ann " first is 1 and last is 3, which keeps 3 characters.
    return stored.substr(first, last - first + 1);
}

std::string AccountBadge::Initial(const std::string& name) {
    if (name.empty()) return "";
    // Unsigned, because a plain char can be negative for bytes from 0x80 up and would fail the
    // comparisons below.
    const auto lead = static_cast<unsigned char>(name[0]);
    size_t length = 1;
    // The lead byte tells the length of the sequence: "é" starts with 0xC3, which falls through to
    // the last test and gives 2 bytes.
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // substr stops at the end of the string, so a sequence cut short yields fewer bytes, not an
    // error.
    std::string initial = name.substr(0, length);
    if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z')
        initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
    return initial;
}
