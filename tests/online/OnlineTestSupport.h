// Shared set-up of the online tests: a device (an engine, platform services over its own data
// folder and the game server client on the locator's object, pointed at a server), a fake of
// the two social accounts, and a probe of the sync's two outcome lists.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/AccountSeams.h"
#include "data/OrvGameData.h"
#include "engine/core/Engine.h"
#include "online/GameServerModule.h"
#include "online/InstallServerServices.h"
#include "online/OrvDataServerService.h"
#include "online/OrvServerParsingService.h"
#include "platform/services.h"
#include "support/RunUntil.h"
#include "support/ServerProcess.h"
#include "support/SimulatedProofs.h"
#include "support/TempDir.h"

namespace onlinetest {

/// The two social accounts as the sync sees them.
class FakeAccounts : public IAccountState {
  public:
    bool facebookLogin = false;
    std::optional<SocialAccount> apple;
    bool IsFacebookUserLogin() const override { return facebookLogin; }
    std::optional<SocialAccount> AppleSignedInAccount() const override { return apple; }
};

/// Counts the raises of the sync's two outcome lists while it lives.
class OutcomeProbe {
  public:
    int completed = 0;
    int failed = 0;
    OutcomeProbe() {
        OrvDataServerService::onCompleted.Add(this, &OutcomeProbe::Completed);
        OrvDataServerService::onFialed.Add(this, &OutcomeProbe::Failed);
    }
    ~OutcomeProbe() {
        OrvDataServerService::onCompleted.Remove(this, &OutcomeProbe::Completed);
        OrvDataServerService::onFialed.Remove(this, &OutcomeProbe::Failed);
    }
    OutcomeProbe(const OutcomeProbe&) = delete;
    OutcomeProbe& operator=(const OutcomeProbe&) = delete;
    int total() const { return completed + failed; }

  private:
    void Completed() { ++completed; }
    void Failed() { ++failed; }
};

/// One installation of the game: its data folder, engine and game server client.
class Device {
  public:
    Device(const std::string& dataDir, const std::string& serverUrl, bool offline = false)
        : services(dataDir, offline) {
        // Short limits: a test that meets a dead server ends in seconds.
        services.http().SetSettings({.connectTimeoutSeconds = 2,
                                     .totalTimeoutSeconds = 3,
                                     .maxBodyBytes = 1 << 20,
                                     .caFile = ""});
        GameServerSettings settings;
        settings.rootApi = serverUrl;
        engine.AddModule<online::GameServerModule>(settings);
        gameSystem = engine.CreateObject("GameSystem");
        client = online::MakeServerParsingService(*gameSystem);
        // As the device's Facebook and Apple would: a proof of whichever account logs in.
        client->SetLoginProofSource([](const std::string& method, const std::string& id) {
            return std::optional<std::string>(testing_support::SimulatedProof(method, id));
        });
        store().accountRegistry().SetAccountState(accounts);
    }

    platform::Services services;
    engine::Engine engine;
    engine::GameObject* gameSystem = nullptr;
    OrvServerParsingService* client = nullptr;
    std::shared_ptr<FakeAccounts> accounts = std::make_shared<FakeAccounts>();

    OrvGameData& store() { return *OrvGameData::Instance(); }

    /// Runs frames until done() holds or seconds of wall time pass; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8) {
        return testing_support::RunUntil(engine, services.http(), done, seconds);
    }
    /// Runs a few frames more (for what must not happen).
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    /// Logs in a Facebook user whose identity is stored in the player data store.
    void LogInFacebook(const std::string& id, const std::string& name, const std::string& email) {
        store().UserId(id);
        store().UserName(name);
        store().UserEmail(email);
        accounts->facebookLogin = true;
    }

    /// Pulls for an account and waits for the answer; none on failure or time-out.
    std::optional<OrvData> Pull(const SocialAccount& a, int* calls = nullptr) {
        std::optional<OrvData> result;
        int n = 0;
        client->ValidateTokenAndGetDataFromServer(a.userId, a.name, a.email, a.signinMethod,
                                                  [&](std::optional<OrvData> d) {
                                                      result = std::move(d);
                                                      ++n;
                                                  });
        RunUntil([&] { return n > 0; });
        RunFrames(3);  // a second answer would show here
        if (calls) *calls = n;
        return result;
    }
    /// Pushes a record for an account and waits; none on time-out.
    std::optional<bool> Push(const SocialAccount& a, const OrvData& data) {
        std::optional<bool> accepted;
        client->ValidateTokenAndPushData(a.userId, a.name, a.email, a.signinMethod, data,
                                         [&](bool ok) { accepted = ok; });
        RunUntil([&] { return accepted.has_value(); });
        return accepted;
    }
};

/// A record with a counter, coins and one unlocked car beside car 0.
inline OrvData Record(int counter, int coins, int car = 0) {
    OrvData d = OrvData{}.WithAllCollections();
    d.gamePlayCounter = counter;
    d.coins = coins;
    d.carUnlockedList = {0};
    if (car != 0) d.carUnlockedList->push_back(car);
    d.stageUnlockedList = {0};
    return d;
}

inline const SocialAccount kAnn{"1001", "Ann", "ann@example.com", "Facebook"};
inline const SocialAccount kBen{"apple.ben.7", "Ben Lee", "ben@example.com", "Apple"};

}  // namespace onlinetest

/// Failures show a record as its JSON text.
inline void PrintTo(const OrvData& data, std::ostream* out) {
    *out << data.ToJsonText();
}
