// The account and game-server seams the player data store pushes through, installed by the
// online services. Each is shared, so an implementation that reaches engine objects should
// hold them by engine::Weak and answer "not logged in" once they are gone.
#pragma once

#include <memory>

#include "data/AccountSeams.h"

class AccountRegistry {
  public:
    /// Installs (or with null removes) the account state.
    void SetAccountState(std::shared_ptr<IAccountState> state) { accountState_ = std::move(state); }
    /// Installs (or with null removes) the game-server push.
    void SetPlayerDataPush(std::shared_ptr<IPlayerDataPush> push) { push_ = std::move(push); }
    /// The installed account state, or null.
    IAccountState* accountState() const { return accountState_.get(); }
    /// The installed game-server push, or null.
    IPlayerDataPush* playerDataPush() const { return push_.get(); }

  private:
    std::shared_ptr<IAccountState> accountState_;
    std::shared_ptr<IPlayerDataPush> push_;
};
