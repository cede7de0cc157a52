// Sends the runs waiting in the outbox (replays/outbox/ in the data folder: every new best of
// a car on a stage) to the game server's boards, one at a time, as POST /api/runs with the
// bearer token of the game server client's last login and the replay file's bytes.
//
// A run leaves the outbox once the server has answered for it: verified, or refused for good
// (the run does not verify, another player sent it first, the file is too large). It stays
// while the device is offline, no login has given a token, the network fails, the server has
// no run checker free (503) or the token was rejected (401), and is sent again later in this
// run of the game or at the next start. Every outcome is one debug line starting "RunSender: ";
// nothing reaches the player.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Module.h"

namespace online {

class RunSender : public engine::EngineModule {
  public:
    /// Sends the runs in outboxDir to the server at rootApi.
    RunSender(std::string rootApi, std::string outboxDir)
        : rootApi_(std::move(rootApi)), outboxDir_(std::move(outboxDir)) {}
    ~RunSender() override;
    RunSender(const RunSender&) = delete;
    RunSender& operator=(const RunSender&) = delete;

    /// Looks into the outbox now and then and sends its first run when nothing is in flight.
    void Pump(engine::Engine& engine) override;

    /// Called with the server's answer for every run it verified (the boards keep its rank).
    void SetOnVerified(std::function<void(const nlohmann::ordered_json&)> onVerified) {
        onVerified_ = std::move(onVerified);
    }

    /// Real seconds between two looks into the outbox, and after a run that could not be sent.
    static constexpr double kLookSeconds = 1.0;
    static constexpr double kRetrySeconds = 30.0;

  private:
    void SendFirstWaiting();
    void Answered(const std::string& path, long status, bool networkError, const std::string& body,
                  double now);

    std::string rootApi_;
    std::string outboxDir_;
    std::function<void(const nlohmann::ordered_json&)> onVerified_;
    double nextLook_ = 0;
    bool inFlight_ = false;
    bool waitingNoted_ = false;
    /// Shared with the completion of a request in flight, which may outlive the sender.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
