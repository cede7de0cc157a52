// The makers of the locator's account and analytics rows: Sign in with Apple, Facebook,
// Firebase (the analytics manager) and Flurry, built over the platforms handed in. The Facebook
// row also connects the accounts to the game server's side: the player data store's login
// state, the data sync's Facebook log-out and the client's Apple identity.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/ServiceMakers.h"
#include "platform/analytics.h"
#include "platform/apple_signin.h"
#include "platform/facebook.h"
#include "platform/sim/SimPlatforms.h"

namespace engine {
class Engine;
}

/// The platforms the account and analytics services run over.
struct AccountPlatforms {
    std::shared_ptr<platform::FacebookPlatform> facebook;
    std::shared_ptr<platform::AppleSigninPlatform> apple;
    std::shared_ptr<platform::FirebasePlatform> firebase;
    std::shared_ptr<platform::FlurryPlatform> flurry;
    std::function<bool()> networkReachable;  ///< the device's reachability
    std::string dataDir;                     ///< the app's persistent data folder
};

/// Sets the makers of the appleSignin, facebook, fireBase and flurry rows.
void InstallAccountServices(ServiceMakers& makers, AccountPlatforms platforms);

/// The platforms of sims, whose pump it adds to engine (the desktop's platforms; tests').
AccountPlatforms SimulatedAccountPlatforms(engine::Engine& engine,
                                           std::shared_ptr<platform::sim::SimPlatforms> sims,
                                           std::string dataDir);
