// The sync of the player's progress with the game server. A pull fetches the server's copy
// for the logged-in account (Facebook first, then Apple), keeps the device's copy unless the
// server has started more games, applies the server's copy or pushes the device's one, and
// reports the outcome through one of two class-wide lists. The player is never asked.
//
// A plain object the locator creates after the game server client and keeps for the run.
#pragma once

#include <functional>

#include "base/DataSync.h"
#include "engine/core/Object.h"
#include "online/OrvServerParsingService.h"

class OrvDataServerService : public DataSync {
  public:
    // onCompleted and onFialed are the class-wide lists of DataSync.

    /// A sync over the game server client the locator made (kept as a weak handle).
    explicit OrvDataServerService(OrvServerParsingService* serverParsingService);
    OrvDataServerService(const OrvDataServerService&) = delete;
    OrvDataServerService& operator=(const OrvDataServerService&) = delete;

    /// Starts a pull; exactly one of onCompleted and onFialed follows, now or later.
    void PullDataFromServer() override;
    /// How a pull that brought nothing logs out of Facebook (the Facebook service's
    /// PerformFacebookLogout); the locator connects it once that service exists.
    void SetFacebookLogout(std::function<void()> logout) { facebookLogout_ = std::move(logout); }

  private:
    void OnPulled(std::optional<OrvData> results);
    void LogOutFacebook();

    engine::Weak<OrvServerParsingService> _serverParsingService;
    std::function<void()> facebookLogout_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
