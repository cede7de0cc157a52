// Who is signed in, on the home screen's top bar while an account is logged in: the player's
// picture (the Facebook profile picture when the Facebook service has it cached, otherwise the
// first letter of the name on the account's colour), the name, and the log-out button. It
// reads the accounts of the service locator; the home screen refreshes it with its login
// buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AccountBadge : public engine::Component {
  public:
    /// The badge itself: shown while an account is logged in.
    engine::Weak<engine::GameObject> badge;
    /// The round back of the picture, in the account's colour.
    engine::Weak<engine::Image> imgBack;
    /// The profile picture, shown once one is cached.
    engine::Weak<engine::Image> imgPicture;
    /// The first letter of the name, shown while there is no picture.
    engine::Weak<engine::Text> lblInitial;
    /// The player's name on the account.
    engine::Weak<engine::Text> lblName;
    /// The picture's back for each account.
    engine::Color facebookColor = engine::Color::Rgb(24, 119, 242);
    engine::Color appleColor = engine::Color::Rgb(20, 20, 24);

    /// Shows the account logged in (Facebook first, then Apple), or hides the badge.
    void Refresh();

    /// The name shown for a stored name: trimmed; empty when it is only blanks.
    static std::string ShownName(const std::string& stored);
    /// The first character of name (a whole UTF-8 sequence), upper case when it is a-z.
    static std::string Initial(const std::string& name);

  private:
    void ShowAccount(const std::string& name, engine::Color back);
};
