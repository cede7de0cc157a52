/*
 * Brings the device's and the server's progress together in one pull. PullDataFromServer checks
 * the connection, the account and the client in turn, then asks the client for the record;
 * OnPulled resolves the answer and raises the outcome. A failed check raises onFialed before
 * PullDataFromServer returns, so listeners must be registered before the call.
 */
#include "online/OrvDataServerService.h"

#include "data/OrvGameData.h"
#include "online/OrvResolveConflictFromServer.h"
#include "platform/log.h"
#include "platform/services.h"

using platform::Log;

OrvDataServerService::OrvDataServerService(OrvServerParsingService* serverParsingService)
    : _serverParsingService(serverParsingService) {}

void OrvDataServerService::PullDataFromServer() {
    if (platform::Services::Current().offline()) {
        Log::Debug("Pulling data failed there is no internet connection");
        return onFialed.Invoke();
    }
    const auto account = OrvGameData::Instance()->LoggedInAccount();
    if (!account) {
        Log::Debug("Pulling data failed because user not yet login");
        return onFialed.Invoke();
    }
    OrvServerParsingService* client = _serverParsingService.get();
    if (!client) {
        Log::Debug("Pulling data failed because the game server client is gone");
        return onFialed.Invoke();
    }
    // The answer can come after this service is gone; the weak handle is tested before the service
    // is touched, and then neither list is raised.
    std::weak_ptr<bool> alive = alive_;
    client->ValidateTokenAndGetDataFromServer(account->userId, account->name, account->email,
                                              account->signinMethod,
                                              [this, alive](std::optional<OrvData> results) {
                                                  if (alive.expired()) return;
                                                  OnPulled(std::move(results));
                                              });
}

void OrvDataServerService::OnPulled(std::optional<OrvData> results) {
    OrvGameData* store = OrvGameData::Instance();
    if (!results) {
        const IAccountState* accounts = store->accountRegistry().accountState();
        // Only a Facebook login is ended by an empty answer; an Apple one is left as it is.
        if (accounts && accounts->IsFacebookUserLogin()) LogOutFacebook();
        Log::Debug("Pulling data failed because there is no data return!");
        return onFialed.Invoke();
    }
    if (OrvResolveConflictFromServer().FindConflict(results) ==
        SERVERCONFLICTRESULTS::SERVER_DATA) {
        store->SaveLocalFromData(std::move(*results));
        Log::Debug("Result : Take server data");
    } else {
        Log::Debug("Result : Take local data");
        store->PushDataToServer();
    }
    // Raised once the server's copy is saved or the push is requested; the push's own outcome is
    // not looked at here.
    onCompleted.Invoke();
    Log::Debug("Pulling data successfully!");
}

void OrvDataServerService::LogOutFacebook() {
    if (facebookLogout_) return facebookLogout_();
    Log::Debug("OrvDataServerService: no Facebook service is connected; nothing to log out of");
}
