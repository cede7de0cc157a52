// The player data store's way to the game server: its pushes go to the game server client's
// push sequence. Once the client is gone, a push is answered false at once.
#pragma once

#include "data/AccountSeams.h"
#include "engine/core/Object.h"
#include "online/OrvServerParsingService.h"

class ServerPush : public IPlayerDataPush {
  public:
    /// Pushes through client (kept as a weak handle).
    explicit ServerPush(OrvServerParsingService* client) : client_(client) {}

    void ValidateTokenAndPushData(const SocialAccount& account, const OrvData& data,
                                  std::function<void(bool)> onComplete) override;

  private:
    engine::Weak<OrvServerParsingService> client_;
};
