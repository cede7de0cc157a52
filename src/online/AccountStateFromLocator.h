// The login state the player data store pushes by, read from the locator's Facebook and Apple
// services at the moment it is asked. Once the locator is gone nobody counts as logged in.
#pragma once

#include "base/OrvGameSystem.h"
#include "data/AccountSeams.h"
#include "engine/core/Object.h"

class AccountStateFromLocator : public IAccountState {
  public:
    explicit AccountStateFromLocator(OrvGameSystem* system) : system_(system) {}

    /// The Facebook service's IsUserLogin().
    bool IsFacebookUserLogin() const override;
    /// The Apple account (user id, nick name, e-mail) while a user id is stored.
    std::optional<SocialAccount> AppleSignedInAccount() const override;

  private:
    engine::Weak<OrvGameSystem> system_;
};
