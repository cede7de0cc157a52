// Purchases as the store keeps them: the lower balance and what it bought reach the disk
// together, whatever kill or full disk comes in between, and a purchase that cannot be stored
// is not made (the player is told once).
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

#include "data/OrvGameData.h"
#include "data/ProgressKeys.h"
#include "engine/core/Engine.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "support/FullDisk.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildEnd;
using testing_support::NameOf;
using testing_support::RunInChild;

struct Purchase {
    const char* name;
    std::function<bool(OrvGameData&)> buy;          // pays 1000 coins
    std::function<bool(platform::Settings&)> owns;  // what was bought is stored
};

const std::vector<Purchase>& Purchases() {
    static const std::vector<Purchase> purchases{
        {"a tuning level", [](OrvGameData& d) { return d.BuyLevelTune("engine0", 1, 1000); },
         [](platform::Settings& s) { return s.GetInt("engine0") == 1; }},
        {"a car", [](OrvGameData& d) { return d.BuyCar(2, 1000); },
         [](platform::Settings& s) { return s.GetInt("Car2") == ProgressKeys::UNLOCKED; }},
        {"a stage", [](OrvGameData& d) { return d.BuyStage(1, 1000); },
         [](platform::Settings& s) { return s.GetInt("Level1") == ProgressKeys::UNLOCKED; }},
        {"nitro", [](OrvGameData& d) { return d.BuyNitro(1, 1000); },
         [](platform::Settings& s) { return s.GetInt(ProgressKeys::NITRO) == 1; }},
    };
    return purchases;
}

// The child is killed at its killAt-th commit from the purchase on (a purchase of two commits
// would lose its item at the second); one that commits fewer times just ends.
TEST(PurchaseTest, AKillAtAnyCommitLeavesTheCoinsAndTheItemTogether) {
    for (const Purchase& purchase : Purchases())
        for (int killAt = 1; killAt <= 3; ++killAt) {
            testing_support::TempDir dir;
            const pid_t child = ::fork();
            if (child == 0) {
                platform::Services services(dir.path().string(), true);
                engine::Engine engine;
                OrvGameData& store = *OrvGameData::Instance();
                store.Coin(5000);
                int commits = 0;
                services.settings().SetCommitHook([&] {
                    if (++commits == killAt) ::raise(SIGKILL);
                });
                purchase.buy(store);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            platform::Settings stored(dir / "settings.sqlite");
            const int coins = stored.GetInt(ProgressKeys::COIN);
            const bool owned = purchase.owns(stored);
            EXPECT_TRUE((coins == 5000 && !owned) || (coins == 4000 && owned))
                << purchase.name << ", killed at commit " << killAt << ": " << coins
                << " coins, item " << (owned ? "stored" : "not stored");
        }
}

// Tuning levels bought 100 coins a level until the disk is full, then on: every purchase is
// either made and stored whole or not made at all, in memory and on the disk alike.
TEST(PurchaseTest, OnAFillingDiskCoinsAndWhatTheyBoughtNeverLoseValue) {
    testing_support::TempDir dir;
    const std::string folder = dir / "data";
    std::filesystem::create_directories(folder);
    const ChildEnd end = RunInChild(
        [&] {
            testing_support::FullDisk disk(folder);
            constexpr int kStart = 30000, kPrice = 100;
            const std::vector<std::string> keys{"engine0", "suspension0", "fuel0", "speed0"};
            std::vector<int> levels(keys.size(), 0);
            int made = 0, refused = 0;
            bool consistent = true;
            platform::LogCapture log;
            {
                platform::Services services(folder, true);
                engine::Engine engine;
                OrvGameData& store = *OrvGameData::Instance();
                store.Coin(kStart);
                disk.LeaveRoom(24 << 10);
                for (int i = 0; i < 258; ++i) {
                    const size_t row = static_cast<size_t>(i) % keys.size();
                    const int coins = store.Coin();
                    if (store.BuyLevelTune(keys[row], levels[row] + 1, kPrice)) {
                        ++levels[row];
                        ++made;
                        consistent &= store.Coin() == coins - kPrice;
                    } else {
                        ++refused;
                        consistent &= store.Coin() == coins && store.dataModel.coins == coins;
                    }
                    consistent &= store.GetLevelTune(keys[row]) == levels[row];
                }
            }
            disk.MakeRoom();
            platform::Settings reopened(folder + "/settings.sqlite");
            int value = reopened.GetInt(ProgressKeys::COIN);
            for (size_t row = 0; row < keys.size(); ++row) {
                consistent &= reopened.GetInt(keys[row]) == levels[row];
                value += reopened.GetInt(keys[row]) * kPrice;
            }
            const bool toldOnce =
                log.Count("Device: dialog Not enough space to save progress") == 1;
            if (!(made > 0 && refused > 0 && consistent && value == kStart && toldOnce))
                std::fprintf(stderr, "made %d, refused %d, consistent %d, value %d, told %d\n",
                             made, refused, consistent, value,
                             log.Count("Device: dialog Not enough space"));
            return made > 0 && refused > 0 && consistent && value == kStart && toldOnce &&
                   reopened.health() == platform::Settings::Health::Healthy;
        },
        60);
    EXPECT_EQ(end, ChildEnd::Returned) << NameOf(end);
}

}  // namespace
